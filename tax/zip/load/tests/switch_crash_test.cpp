// ZIP010 and ZIP080 killed while they put their new file in place: a child process runs the job
// with one call of the OS table made fatal, then QLTZIP looks up, the file is read through, and the
// job loads again. Every answer comes from one whole set, the old one or the new.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "load_jobs.h"
#include "load_test_data.h"
#include "platform/module.h"
#include "platform/os.h"
#include "zip/engine/qltzip.h"

namespace postload::testing {
namespace {

using zipio::testing::load_card;

constexpr int kKilled = 77;

// A zip master of zips ZIPs from 10000, each in county 020 of city town, and a county file of
// counties 001 on, each named county.
struct DataSet {
  const char* town;
  int zips;
  const char* county;
  int counties;
};

const DataSet kOld{"OLD TOWN", 50, "OLD COUNTY", 50};
const DataSet kNew{"NEW TOWN", 25, "NEW COUNTY", 25};
const DataSet kReload{"THIRD TOWN", 30, "THIRD COUNTY", 30};

std::string zip_of(int i) { return std::to_string(10000 + i); }
std::string county_of(int i) {
  char code[12];
  std::snprintf(code, sizeof code, "%03d", i + 1);
  return code;
}

std::string zipseq(const DataSet& set) {
  std::string text;
  for (int i = 0; i < set.zips; ++i) text += load_line("36", zip_of(i), "01", set.town, "020");
  return text;
}
std::string cntyseq(const DataSet& set) {
  std::string text;
  for (int i = 0; i < set.counties; ++i) text += "36" + county_of(i) + set.county + "\n";
  return text;
}
// The records as master_records() and county_records() show them.
std::vector<std::string> zip_records(const DataSet& set) {
  std::vector<std::string> out;
  for (int i = 0; i < set.zips; ++i) out.push_back("36" + zip_of(i) + "01 " + set.town);
  return out;
}
std::vector<std::string> counties(const DataSet& set) {
  std::vector<std::string> out;
  for (int i = 0; i < set.counties; ++i) out.push_back("36" + county_of(i) + set.county);
  return out;
}

bool write_set(const DataSet& set) {
  std::vector<zipio::ZipLoadLine> zips;
  for (int i = 0; i < set.zips; ++i)
    zips.push_back(zipio::testing::zip_line("36 " + zip_of(i) + " 01 020 " + set.town));
  std::vector<zipio::CountyLine> lines;
  for (int i = 0; i < set.counties; ++i)
    lines.push_back(zipio::testing::county_line("36 " + county_of(i) + " " + set.county));
  return zipio::testing::write_zip_record_files(zips, lines);
}

// The call that dies in the child: the marker's write (half of it written first), the nth rename
// of a work part, or the marker's removal.
enum class Point { none, marker_write, rename, marker_unlink };
struct Kill {
  Point point = Point::none;
  int nth = 0;
};

platform::OsCalls g_real;
Kill g_kill;
int g_renames = 0;
int g_marker_fd = -1;

bool is_marker(const char* path) {
  const std::size_t n = std::strlen(path);
  return n > 6 && std::strcmp(path + n - 6, ".ready") == 0;
}

int dying_open(const char* path, int flags, mode_t mode) {
  const int fd = g_real.open(path, flags, mode);
  if (fd >= 0 && (flags & O_CREAT) != 0 && is_marker(path)) g_marker_fd = fd;
  return fd;
}
ssize_t dying_write(int fd, const void* buf, size_t n) {
  if (g_kill.point == Point::marker_write && fd == g_marker_fd) {
    g_real.write(fd, buf, n / 2);
    _exit(kKilled);
  }
  return g_real.write(fd, buf, n);
}
int dying_rename(const char* from, const char* to) {
  if (g_kill.point == Point::rename && std::strstr(from, ".new.") != nullptr && ++g_renames == g_kill.nth)
    _exit(kKilled);
  return g_real.rename(from, to);
}
int dying_unlink(const char* path) {
  if (g_kill.point == Point::marker_unlink && is_marker(path)) _exit(kKilled);
  return g_real.unlink(path);
}

// Runs work in a child whose OS calls die at the kill point; the child's exit status (kKilled
// when it died there).
template <typename Work>
int in_child(Kill kill, Work work) {
  const pid_t child = fork();
  if (child == 0) {
    g_real = platform::os();
    g_kill = kill;
    platform::os().open = dying_open;
    platform::os().write = dying_write;
    platform::os().rename = dying_rename;
    platform::os().unlink = dying_unlink;
    work();
    _exit(0);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Job {
  std::uint32_t (*run)(platform::HWND);
  bool (*open)(char mode);
  bool zip_master;  // the job's file: the zip master, or the county file
};

const Job kZip010{run_zip010, zipio::zipiodb_open_zip, true};
const Job kZip080{run_zip080, zipio::zipiodb_open_county, false};

class SwitchCrash : public zipio::testing::ZipJobTest {
 protected:
  void SetUp() override {
    ZipJobTest::SetUp();
    put("zipstapd", kStates);
    put("zipvalzp", "361000014999\n");
    put("zpexseq", "");
    put("parmz010", load_card("ZIP010", ""));
    const char* bin = std::getenv("BIN_DIR");
    ASSERT_TRUE(engine_.load(std::string(bin != nullptr ? bin : ".") + "/QLTZIP.so")) << platform::module_error();
    verify_ = engine_.function<int32_t(const VerifyZipRequest*, VerifyZipResult*)>("VERIFY_ZIP");
    ASSERT_NE(verify_, nullptr);
  }

  // ZIPOUT emptied and both files written from the set.
  bool start_from(const DataSet& set) {
    for (const auto& f : std::filesystem::directory_iterator(out_dir())) std::filesystem::remove(f.path());
    return write_set(set);
  }

  // The set's load lines for the job; with bad, a last line that stops the load.
  void put_input(const Job& job, const DataSet& set, bool bad = false) {
    if (job.zip_master)
      put("zipseq", zipseq(set) + (bad ? load_line("X1", "10999", "01", "NOWHERE", "020") : ""));
    else
      put("cntyseq", cntyseq(set) + (bad ? "36001TWICE\n" : ""));
  }

  // Through QLTZIP, opened with the county file: the town and county of ZIP 10020, and whether
  // 10040 (in the old zip master only) is found; or the engine's code and error text.
  std::string look_up() {
    const auto verify = [&](const char* zip, std::string& answer) {
      VerifyZipRequest request;
      std::memset(&request, ' ', sizeof request);
      std::memcpy(request.state, "NY", 2);
      std::memcpy(request.zip, zip, 5);
      static VerifyZipResult result;
      const int code = verify_(&request, &result);
      if (code != ZIP_RC_OK) {
        answer = "code " + std::to_string(code) + ": " + std::string(result.message, sizeof result.message);
        answer.erase(answer.find_last_not_of(' ') + 1);
        return false;
      }
      answer = std::string(result.entries[0].city, 26) + "/" + std::string(result.entries[0].county_name, 26);
      return true;
    };
    std::string found, far;
    if (!verify("10020", found)) return found;
    return found + (verify("10040", far) ? " with 10040" : " without 10040");
  }

  static std::string answer_of(const DataSet& zips, const DataSet& county) {
    std::string town(zips.town), name(county.county);
    town.resize(26, ' ');
    name.resize(26, ' ');
    return town + "/" + name + (zips.zips > 40 ? " with 10040" : " without 10040");
  }

  // The lookup and both files read through agree with one set for each file.
  void expect_sets(const DataSet& zips, const DataSet& county) {
    EXPECT_EQ(look_up(), answer_of(zips, county));
    EXPECT_EQ(master_records(), zip_records(zips));
    EXPECT_EQ(county_records(), counties(county));
  }

  void expect_no_staged_parts(const Job& job) {
    const std::string work = std::string(job.zip_master ? "zipindx" : "cntyind") + ".new";
    for (const char* part : {".dt", ".nx", ".ready"})
      EXPECT_FALSE(std::filesystem::exists(out_dir() / (work + part))) << work << part;
  }

  platform::Module engine_;
  int32_t (*verify_)(const VerifyZipRequest*, VerifyZipResult*) = nullptr;
};

// After the kill comes either the lookup, whose open finishes the switch, or first a load that
// stops on a bad line, whose create finishes it; then a load that runs through.
TEST_F(SwitchCrash, AKillAtAnyStepLeavesOneWholeSetAndTheNextLoadReplacesIt) {
  struct Case {
    const char* name;
    const Job& job;
    Kill kill;
    bool new_set;       // the lookup after the kill finds the new set, else the old
    Kill opener;        // a first open that is killed too, when set
    bool stopped_load;  // a load that stops on a bad line comes before the lookup
  };
  const Case cases[] = {
      {"marker cut short", kZip010, {Point::marker_write, 0}, false, {}, false},
      {"before the index rename", kZip010, {Point::rename, 1}, true, {}, false},
      {"between the index and the data renames", kZip010, {Point::rename, 2}, true, {}, false},
      {"before the marker goes", kZip010, {Point::marker_unlink, 0}, true, {}, false},
      {"the finishing open killed between its renames", kZip010, {Point::rename, 1}, true, {Point::rename, 2}, false},
      {"a stopped load after a cut marker", kZip010, {Point::marker_write, 0}, false, {}, true},
      {"a stopped load between the renames", kZip010, {Point::rename, 2}, true, {}, true},
      {"county: marker cut short", kZip080, {Point::marker_write, 0}, false, {}, false},
      {"county: before the index rename", kZip080, {Point::rename, 1}, true, {}, false},
      {"county: between the index and the data renames", kZip080, {Point::rename, 2}, true, {}, false},
      {"county: before the marker goes", kZip080, {Point::marker_unlink, 0}, true, {}, false},
      {"county: the finishing open killed between its renames", kZip080, {Point::rename, 1}, true,
       {Point::rename, 2}, false},
      {"county: a stopped load between the renames", kZip080, {Point::rename, 2}, true, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(start_from(kOld)) << zipio::zipio_error_text();
    put_input(c.job, kNew);
    ASSERT_EQ(in_child(c.kill, [&] {
                platform::RecordingWindow window;
                c.job.run(&window);
              }),
              kKilled);
    if (c.opener.point != Point::none) {
      ASSERT_EQ(in_child(c.opener, [&] { c.job.open('r'); }), kKilled);
    }
    if (c.stopped_load) {
      put_input(c.job, kReload, true);
      platform::RecordingWindow window;
      EXPECT_EQ(c.job.run(&window), 0u);
    }
    const DataSet& after = c.new_set ? kNew : kOld;
    expect_sets(c.job.zip_master ? after : kOld, c.job.zip_master ? kOld : after);

    put_input(c.job, kReload);
    platform::RecordingWindow window;
    EXPECT_EQ(c.job.run(&window), 1u);
    expect_sets(c.job.zip_master ? kReload : kOld, c.job.zip_master ? kOld : kReload);
    expect_no_staged_parts(c.job);
  }
}

int g_refused_rename = 0;  // the nth rename of a work part is refused
int g_work_renames = 0;
int refusing_rename(const char* from, const char* to) {
  if (std::strstr(from, ".new.") != nullptr && ++g_work_renames == g_refused_rename) {
    errno = EXDEV;
    return -1;
  }
  return g_real.rename(from, to);
}
ssize_t refusing_write(int fd, const void* buf, size_t n) {
  if (fd == g_marker_fd) {
    errno = ENOSPC;
    return -1;
  }
  return g_real.write(fd, buf, n);
}

// A refused step fails the job with the file's error. Before any part has moved the old file
// stands and nothing of the new is left; once one has, the next open finishes the switch.
TEST_F(SwitchCrash, ARefusedStepFailsTheJobAndLeavesOneWholeSet) {
  struct Case {
    const char* name;
    const Job& job;
    bool marker_refused;  // else the nth rename
    int rename;
    const char* part;  // the file the error names, in ZIPOUT
    bool new_set;
  };
  const Case cases[] = {
      {"marker", kZip010, true, 0, "zipindx.new.ready", false},
      {"index rename", kZip010, false, 1, "zipindx.nx", false},
      {"data rename", kZip010, false, 2, "zipindx.dt", true},
      {"county: marker", kZip080, true, 0, "cntyind.new.ready", false},
      {"county: index rename", kZip080, false, 1, "cntyind.nx", false},
      {"county: data rename", kZip080, false, 2, "cntyind.dt", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(start_from(kOld)) << zipio::zipio_error_text();
    put_input(c.job, kNew);
    platform::RecordingWindow window;
    {
      platform::OsOverride guard;
      g_real = platform::os();
      g_kill = {};
      g_marker_fd = -1;
      g_work_renames = 0;
      g_refused_rename = c.rename;
      platform::os().open = dying_open;  // notes the marker's descriptor
      if (c.marker_refused)
        platform::os().write = refusing_write;
      else
        platform::os().rename = refusing_rename;
      EXPECT_EQ(c.job.run(&window), 0u);
    }
    const std::string error = "when Writing file " + (out_dir() / c.part).string() + " - ";
    bool named = false;
    for (const auto& box : window.boxes()) named = named || box.text.find(error) != std::string::npos;
    EXPECT_TRUE(named) << error;
    const DataSet& after = c.new_set ? kNew : kOld;
    expect_sets(c.job.zip_master ? after : kOld, c.job.zip_master ? kOld : after);
    expect_no_staged_parts(c.job);
  }
}

}  // namespace
}  // namespace postload::testing
