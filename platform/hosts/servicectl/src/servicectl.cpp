// The service manager stand-in (see CMakeLists.txt for its files).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The defaults are also what "show" reports for a unit that has no file: inactive, with exit
// status 0.
struct Unit {
  std::string state = "inactive";
  std::string delay = "0";
  long left = 0;
  bool refuse = false;
  bool exists = false;
};

std::string directory() {
  const char* dir = std::getenv("SERVICECTL_DIR");
  return dir ? dir : ".";
}

Unit load(const std::string& name) {
  Unit unit;
  std::ifstream in(directory() + "/" + name);
  if (!in) return unit;
  unit.exists = true;
  std::string word;
  in >> unit.state >> unit.delay;
  // After the state and delay, words may come in any order: "refuse" sets the flag and anything
  // else is read as the count. "activating 3 2 refuse" leaves 2 to go.
  while (in >> word) {
    if (word == "refuse") {
      unit.refuse = true;
    } else {
      unit.left = std::atol(word.c_str());
    }
  }
  return unit;
}

void save(const std::string& name, const Unit& unit) {
  std::ofstream out(directory() + "/" + name, std::ios::trunc);
  out << unit.state << ' ' << unit.delay << ' ' << unit.left << (unit.refuse ? " refuse" : "") << '\n';
}

// Begins a change to final through pending, unless it is there already.
void change(Unit* unit, const char* pending, const char* final) {
  if (unit->state == final) return;
  if (unit->delay == "0") {
    unit->state = final;
    return;
  }
  unit->state = pending;
  // -1 marks a change that never finishes, because "show" counts down only from positive numbers.
  unit->left = unit->delay == "stall" ? -1 : std::atol(unit->delay.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  {
    // The block closes the log before anything else happens, so calls that are refused or have no
    // arguments are recorded as well.
    std::ofstream calls(directory() + "/calls", std::ios::app);
    for (size_t i = 0; i < args.size(); ++i) calls << (i ? " " : "") << args[i];
    calls << '\n';
  }
  if (args.empty()) return 2;
  const std::string name = args.back();
  Unit unit = load(name);
  if (args[0] == "show") {
    std::printf("%s\n", unit.state.c_str());
    if (unit.state == "activating" || unit.state == "deactivating") {
      // The state is printed before it advances. With 2 left, two calls print "activating", the
      // second one saves "active", and the third prints it.
      if (unit.left > 0 && --unit.left == 0) unit.state = unit.state == "activating" ? "active" : "inactive";
      save(name, unit);
    }
    return 0;
  }
  // Checked only after "show", which answers for units without a file too.
  if (!unit.exists) return 5;  // the unit is not loaded
  if (unit.refuse) return 1;
  if (args[0] == "stop") {
    change(&unit, "deactivating", "inactive");
  } else if (args[0] == "start") {
    change(&unit, "activating", "active");
  } else {
    return 2;
  }
  save(name, unit);
  return 0;
}
