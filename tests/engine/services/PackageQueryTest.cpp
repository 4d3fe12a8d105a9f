// The desktop's installed check: a visible desktop entry in an XDG application folder.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/PackageQuery.h"
#include "support/Harness.h"

namespace {

// Points the XDG data variables at a temporary folder, fills it with desktop entries and asks
// PackageQuery::IsInstalled about a table of names. ScopedEnv sets a variable for its lifetime and
// puts the earlier state back when destroyed, so later tests in the same process see the real
// environment.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The value is copied into a string because the pointer from getenv may no longer be valid
    // after setenv.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  // A variable that was unset before is removed again, which is not the same as leaving it set but
  // empty.
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PackageQuery, AVisibleDesktopEntryInAnyApplicationFolderIsAnInstall) {
  Support::TempDir dir;
  ScopedEnv home("XDG_DATA_HOME", dir.File("home"));
  // Nothing is written under the first folder, system, so finding the piano entry under other
  // proves that the search goes on through the list.
  ScopedEnv dirs("XDG_DATA_DIRS", dir.File("system") + ":" + dir.File("other"));
  dir.Write("home/applications/com.zorvan.drumrush.desktop", "[Desktop Entry]\nName=Drum Rush\n");
  dir.Write("other/applications/com.zorvan.pianopath.desktop", "[Desktop Entry]\nName=Piano\n");
  dir.Write("home/applications/com.zorvan.bassdrop.desktop", "[Desktop Entry]\nHidden = true\n");
  // Hidden only counts in the main group.
  dir.Write("home/applications/com.zorvan.keys.desktop",
            "[Desktop Entry]\nName=Keys\n[Desktop Action x]\nHidden=true\n");
  // This file really exists, so the names with slashes in the table must fail because of their
  // form. For example, ../applications/evil would otherwise lead back to this entry.
  dir.Write("home/applications/evil.desktop", "[Desktop Entry]\n");
  struct Row {
    std::string package;
    bool installed;
  };
  for (const Row& row : std::vector<Row>{{"com.zorvan.drumrush", true},
                                         {"com.zorvan.pianopath", true},
                                         {"com.zorvan.bassdrop", false},
                                         {"com.zorvan.keys", true},
                                         {"com.zorvan.absent", false},
                                         // Names that would reach outside a folder are no packages.
                                         {"../applications/evil", false},
                                         {"applications/evil", false},
                                         {"", false}}) {
    std::string error;
    EXPECT_EQ(Engine::PackageQuery::IsInstalled(row.package, &error), row.installed) << row.package;
    // A package that is absent or has an unusable name is an ordinary no, not an error.
    EXPECT_EQ(error, "") << row.package;
  }
}

}  // namespace
