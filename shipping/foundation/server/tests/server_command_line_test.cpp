// The server switches, the threading decision they lead to, and the settings' caption and
// once-only stop.
#include "foundation/server/server_command_line.h"
#include "foundation/server/server_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace foundation;

// Builds an argument vector like the one main receives: the program's name first and a null
// pointer last. The name is inserted before the pointers are taken, because an insertion moves the
// strings they point into.
ServerCommandLine parse(std::vector<std::string> words) {
  words.insert(words.begin(), "pkgquote");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  ServerCommandLine line;
  parse_server_switches(static_cast<int>(words.size()), argv.data(), &line);
  return line;
}

TEST(ServerCommandLine, NothingGivenKeepsTheDefaults) {
  ServerCommandLine line = parse({});
  EXPECT_EQ(line.log_level, 1);
  EXPECT_FALSE(line.log_file);
  EXPECT_FALSE(line.port_given);
  EXPECT_EQ(line.text_width, 1000);
  EXPECT_FALSE(line.workers_given);
  // kWorkersAbsent stands for no -w at all. It is kept apart from kWorkersEmpty, a -w without a
  // count, and from a given count of 0, because the threading decision treats them differently.
  EXPECT_EQ(line.workers, kWorkersAbsent);
  EXPECT_FALSE(line.service);
}

TEST(ServerCommandLine, LevelsAreClampedToOneToFour) {
  struct Case {
    std::vector<std::string> words;
    int level;
  } cases[] = {
      {{"-d", "9"}, 4}, {{"-d", "0"}, 1}, {{"-d3"}, 3}, {{"-D", "2"}, 2}, {{"-d", "-4"}, 1}, {{"-d"}, 1},
  };
  // A value may follow as its own word or be joined to the switch, and the letter's case does not
  // matter. 9 comes down to 4, 0 goes up to 1, and -d without a value leaves 1.
  for (const Case& c : cases) EXPECT_EQ(parse(c.words).log_level, c.level) << c.words[0];
}

TEST(ServerCommandLine, LogFileWithAndWithoutAName) {
  ServerCommandLine bare = parse({"-l"});
  EXPECT_TRUE(bare.log_file);
  EXPECT_EQ(bare.log_file_name, "");

  // The word after -l is a switch and not a name: the file name stays empty and -d 2 still takes
  // effect.
  ServerCommandLine followed = parse({"-l", "-d", "2"});
  EXPECT_TRUE(followed.log_file);
  EXPECT_EQ(followed.log_file_name, "");
  EXPECT_EQ(followed.log_level, 2);

  EXPECT_EQ(parse({"-l", "/var/log/ups.log"}).log_file_name, "/var/log/ups.log");
  EXPECT_EQ(parse({"-Lups.log"}).log_file_name, "ups.log");
  // A name of blanks only counts as no name.
  EXPECT_EQ(parse({"-l", "   "}).log_file_name, "");
}

TEST(ServerCommandLine, PortWidthAndService) {
  ServerCommandLine line = parse({"-p", "5150", "-b", "0", "-n"});
  EXPECT_TRUE(line.port_given);
  EXPECT_EQ(line.port, 5150);
  EXPECT_EQ(line.text_width, 1);
  EXPECT_TRUE(line.service);
  // The default width is 1000, so a result of 1 shows that -7 was taken as the value of -b and
  // raised to the minimum, not passed over as another switch.
  EXPECT_EQ(parse({"-b", "-7"}).text_width, 1);
  EXPECT_EQ(parse({"-b80"}).text_width, 80);
}

TEST(ServerCommandLine, WorkersAbsentEmptyOrCounted) {
  EXPECT_EQ(parse({"-w"}).workers, kWorkersEmpty);
  EXPECT_TRUE(parse({"-w"}).workers_given);
  // As with -l, a following switch is not taken as the value, which leaves -w without a count.
  EXPECT_EQ(parse({"-w", "-d", "1"}).workers, kWorkersEmpty);
  EXPECT_EQ(parse({"-w", "6"}).workers, 6);
  EXPECT_EQ(parse({"-w0"}).workers, 0);
}

TEST(ServerCommandLine, ThreadingDecision) {
  // In these rows kind 0 stays with a thread per client even for -w 6, and kind 2 uses the port
  // even for -w 0. Kind 1 gives up the port when -w 0 meets a connection handler. Kind 3 follows
  // -w: absent or 0 means threads, while empty or a positive count means the port if there is a
  // connection set-up.
  struct Case {
    int kind;
    int w;
    bool handler;
    bool setup;
    bool port;
  } cases[] = {
      {0, 6, true, true, false},
      {0, kWorkersEmpty, true, true, false},
      {1, kWorkersAbsent, true, true, true},
      {1, 0, true, true, false},   // -w 0 with a connection handler: one thread per client
      {1, 0, false, true, true},
      {2, 0, true, true, true},
      {3, kWorkersAbsent, true, true, false},  // no -w: one thread per client
      {3, kWorkersEmpty, true, true, true},
      {3, 6, true, true, true},
      {3, 0, true, true, false},
      {3, 6, true, false, false},  // no connection set-up to run a port with
      {7, 6, true, true, true},    // unknown kinds count as 3
      {7, kWorkersAbsent, true, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(server_uses_completion_port(c.kind, c.w, c.handler, c.setup), c.port)
        << "kind " << c.kind << " w " << c.w << " handler " << c.handler << " setup " << c.setup;
  }
}

TEST(ServerCommandLine, WorkerCountBelowTwoBecomesTwiceTheProcessors) {
  // A count of 0 on 4 processors gives 2 * 4 = 8, while 2 is already enough and is kept whatever
  // the processors.
  EXPECT_EQ(server_worker_count(0, 4), 8);
  EXPECT_EQ(server_worker_count(1, 4), 8);
  EXPECT_EQ(server_worker_count(-1, 3), 6);
  EXPECT_EQ(server_worker_count(2, 4), 2);
  EXPECT_EQ(server_worker_count(6, 4), 6);
  // The I/O threads are half the workers, rounded down: 3 workers get 1.
  EXPECT_EQ(server_io_thread_count(8), 4);
  EXPECT_EQ(server_io_thread_count(6), 3);
  EXPECT_EQ(server_io_thread_count(3), 1);
  EXPECT_EQ(server_io_thread_count(2), 1);
}

}  // namespace

namespace {

TEST(ServerSettings, CaptionIsTheProgramsNameInLowerCase) {
  EXPECT_EQ(foundation::server_caption("/opt/ship/PKGQUOTE.exe"), "pkgquote");
  EXPECT_EQ(foundation::server_caption("C:\\SHIP\\EXPQUOTE.EXE"), "expquote");
  EXPECT_EQ(foundation::server_caption("shiphub"), "shiphub");
  // The dot of the leading "./" is not mistaken for the start of an extension.
  EXPECT_EQ(foundation::server_caption("./bin/echo_server"), "echo_server");
}

// These two are never meant to run: the decision asks only whether a handler and a set-up are
// present, so empty bodies do.
void dummy_setup(IpcConnection*, uint32_t, int, char**, int, foundation::ServerConnection*) {}
void dummy_handler(IpcConnection*, uint32_t, int, char**, int) {}

TEST(ServerSettings, ALaterPassDecidesOnlyWhenItGivesWorkers) {
  foundation::ServerSettings settings;
  settings.threading_kind = 3;
  settings.connection_handler = dummy_handler;
  settings.connection_setup = dummy_setup;
  // The argument vector holds pointers to writable characters, hence arrays and not string
  // literals.
  char program[] = "pkgquote";
  char level[] = "-d3";
  char* first[] = {program, level, nullptr};
  // Kind 3 without -w decides for a thread per client, and -d3 is taken in the same pass.
  foundation::srv_parse_command_line(&settings, 2, first, true);
  EXPECT_FALSE(settings.completion_port);
  EXPECT_EQ(settings.command_line.log_level, 3);

  char* bare[] = {program, nullptr};
  foundation::srv_parse_command_line(&settings, 1, bare, false);
  EXPECT_FALSE(settings.completion_port);

  char workers[] = "-w6";
  char* second[] = {program, workers, nullptr};
  // This later pass brings -w6, so the decision is made again and turns to the port with 6
  // workers.
  foundation::srv_parse_command_line(&settings, 2, second, false);
  EXPECT_TRUE(settings.completion_port);
  EXPECT_EQ(settings.workers, 6);
  // Without -w this pass must not fall back to the absent value; the port and the 6 workers stay.
  foundation::srv_parse_command_line(&settings, 1, bare, false);
  EXPECT_TRUE(settings.completion_port);
  EXPECT_EQ(settings.workers, 6);
}

TEST(ServerSettings, StopIsCalledOnceAndOnlyAfterAStart) {
  // Being static, the counter can be used by the lambda without a capture.
  static int stops = 0;
  foundation::ServerSettings settings;
  settings.stop = [] { ++stops; };
  // A call before the start does nothing and does not use up the single stop: the call after
  // started is set still goes through.
  settings.stop_once();
  EXPECT_EQ(stops, 0);
  settings.started = true;
  settings.stop_once();
  settings.stop_once();
  EXPECT_EQ(stops, 1);
}

}  // namespace
