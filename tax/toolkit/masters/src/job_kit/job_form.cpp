#include "masters/job_kit/job_form.h"

#include "shell/env_variable.h"

namespace job_kit {

shell::Status JobForm::ReadDirectory(const char* section, const char* key, std::string& value) {
  return shell::GetEnvVariable(shell(), section, key, value, "QLTTAX.INI");
}

void JobForm::TakeModeTitle(std::span<const ModeTitle> modes, int16_t mode) {
  for (const ModeTitle& setup : modes) {
    if (setup.mode != mode) continue;
    JobTitle = setup.title;
    HelpContext = setup.help;
  }
}

bool JobForm::ReadJobDirectories(std::string& input_dir, std::string& output_dir, std::string& program_dir) {
  return ReadDirectory("qlttax", "QLTIN", input_dir) == shell::kSuccess &&
         ReadDirectory("toolkit", "TOOLKITOUT", output_dir) == shell::kSuccess &&
         ReadDirectory("toolkit", "TOOLKITEXE", program_dir) == shell::kSuccess;
}

}  // namespace job_kit
