// The real program from the outside: files present or not, a module that is broken, a whole run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/e2e/run_program.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> dummy_drivers = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
const std::string sign_off = "Haldorn - Vimmelkoor...";

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { folder = make_temp_folder("zelto-e2e"); }
  void TearDown() override { fs::remove_all(folder); }

  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }
  void copy_in(const std::string& generated, const std::string& name) {
    fs::copy_file(fs::path(ZELTO_DATA_DIR) / generated, folder / name);
  }
  program_result run(double timeout = 60) {
    return run_program(ZELTO_PROGRAM, folder, dummy_drivers, timeout);
  }

  fs::path folder;
};

TEST_F(ProgramTest, MissingDataFilePrintsItsMessageAndTheSignOff) {
  copy_in("zeltomod-fast.s3m", "zeltomod.s3m");
  const program_result r = run();
  EXPECT_EQ(r.err, "Cannot open demo datafile.\n");
  EXPECT_EQ(r.out, sign_off);
}

TEST_F(ProgramTest, BrokenModuleIsAKitErrorNamingTheFile) {
  struct Case {
    const char* name;
    std::string module;  // empty name: no module file at all
  };
  const Case cases[] = {
      {"missing", ""},
      {"empty", "\x01"},
      {"not a module", std::string(4096, 'x')},
  };
  for (const Case& c : cases) {
    fs::remove(folder / "zeltomod.s3m");
    copy_in("zelto.dat", "zelto.dat");
    if (!c.module.empty()) write("zeltomod.s3m", c.module == "\x01" ? "" : c.module);
    const program_result r = run();
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_EQ(r.err.rfind("MIDAS Error: ", 0), 0u) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find("zeltomod.s3m"), std::string::npos) << c.name << ": " << r.err;
    EXPECT_EQ(r.err.back(), '\n') << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    fs::remove(folder / "zelto.dat");
  }
}

TEST_F(ProgramTest, PlaysToTheEndWithTheFastModule) {
  copy_in("zelto.dat", "zelto.dat");
  copy_in("zeltomod-fast.s3m", "zeltomod.s3m");
  const program_result r = run(90);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, sign_off);
  EXPECT_EQ(r.err, "");
}

}  // namespace
