// The install-reward tracker: the whole loop from the store page to a reward paid once, across
// a restart too, and how catalogue answers change the list.
#include <cstdlib>

#include "PromoFixture.h"
#include "engine/InputInjection.h"
#include "promo/AppInstaller.h"
#include "promo/ZorvanApi.h"

namespace PromoTest {
namespace {

using Zorvan::Api::AppInstaller;
using Zorvan::Api::Errors;
using Zorvan::Api::InstallerAppInfo;
using AppState = InstallerAppInfo::AppState;

// Points the desktop's data folders at a temporary directory, so the tracker sees just the
// applications a test puts there and not those of the machine. Each test gets its installer from
// ReadyInstaller, and again after a Restart.
class InstallRewards : public PromoFixture {
 protected:
  InstallRewards() {
    // Both variables are set: the user's own data folder and the system-wide ones. With either
    // left alone, entries on the real machine could count as installed. The final 1 overwrites a
    // value that is already there.
    setenv("XDG_DATA_HOME", desktop.File("share").c_str(), 1);
    setenv("XDG_DATA_DIRS", desktop.File("system").c_str(), 1);
  }
  ~InstallRewards() override {
    // Environment variables belong to the whole process, so they are removed before the folder
    // they name goes away with the fixture.
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_DATA_DIRS");
  }
  // Hooks up the callbacks before waiting, because installs noticed while the tracker starts are
  // reported during that wait. After a Restart it must be called again: the new run has its own
  // installer, without these callbacks.
  AppInstaller* ReadyInstaller() {
    AppInstaller* installer = Zorvan::Api::ZorvanApi::Instance()->Installer();
    installer->OnAppInstall = [this](InstallerAppInfo& app) {
      installed.push_back(app.PackageName());
    };
    installer->OnError = [this](Errors e) { errors.push_back(e); };
    // An EXPECT, because gtest's fatal checks cannot be used in a function that returns a value.
    EXPECT_TRUE(StepUntil([&] { return installer->IsReady(); }));
    return installer;
  }
  // Writes the entry where XDG_DATA_HOME points, with the package as the file name. This stands
  // for a finished installation; nothing tells the tracker until it checks again.
  void InstallOnDesktop(const std::string& package) {
    desktop.Write("share/applications/" + package + ".desktop",
                  "[Desktop Entry]\nName=" + package + "\n");
  }

  Support::TempDir desktop;
  std::vector<std::string> installed;
  std::vector<Errors> errors;
};

TEST_F(InstallRewards, StorePageDesktopEntryFocusBackThenTheRewardIsPaidOnceEvenAfterARestart) {
  AppInstaller* installer = ReadyInstaller();
  ASSERT_EQ(installer->NotInstalledApps().size(), 3u);
  auto drum = installer->Find("com.zorvan.drumrush");
  ASSERT_TRUE(drum);
  EXPECT_EQ(drum->RewardCount(), 50);

  // Opens the store page and marks the entry as on its way. The installer changes the entry that
  // drum refers to, so the later states can be read through drum.
  installer->InstallApp(*drum);
  EXPECT_EQ(drum->State, AppState::Prepared);
  ASSERT_EQ(H().Platform().openedUrls.size(), 1u);
  EXPECT_EQ(H().Platform().openedUrls[0], server.Url() + "/store/com.zorvan.drumrush");
  // The state is stored as soon as the store page opens, so an installation finished after the
  // game was closed can still be credited.
  EXPECT_NE(Engine::Prefs::GetString("AppInstaller").find("<State>Prepared</State>"),
            std::string::npos);

  // Back in the game before installing: still on the way.
  Engine::InputInjection::ApplicationFocus(true);
  H().Step();
  EXPECT_EQ(drum->State, AppState::Prepared);
  EXPECT_TRUE(installed.empty());

  InstallOnDesktop("com.zorvan.drumrush");
  // Leaving and coming back is what triggers the check; writing the desktop entry alone changes
  // nothing.
  Engine::InputInjection::ApplicationFocus(false);
  Engine::InputInjection::ApplicationFocus(true);
  H().Step();
  EXPECT_EQ(drum->State, AppState::Installed);
  EXPECT_EQ(installed, std::vector<std::string>{"com.zorvan.drumrush"});
  // Coming back from the background as well checks again, but it is installed already.
  Engine::InputInjection::ApplicationPause(false);
  H().Step();
  // The callback reports the change to Installed, not each check that finds the app there.
  EXPECT_EQ(installed.size(), 1u);

  installer->InstallApp(*drum);
  EXPECT_EQ(errors, std::vector<Errors>{Errors::ALREDY_INSTALLED});
  // The first claim pays 50 and moves the entry to Collected; the second finds it collected, pays
  // 0 and logs the warning counted below.
  EXPECT_EQ(installer->ClaimReward(*drum), 50);
  EXPECT_EQ(installer->ClaimReward(*drum), 0);
  EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "App was not installed or collected already"), 1);

  // A new run restores the list before it asks the catalogue: the reward stays paid.
  Restart();
  // Emptied so that the check at the end sees only what the new run reports.
  installed.clear();
  installer = ReadyInstaller();
  drum = installer->Find("com.zorvan.drumrush");
  ASSERT_TRUE(drum);
  EXPECT_EQ(drum->State, AppState::Collected);
  // Claiming, installing and returning to the game are all tried on the collected entry. None may
  // move it out of Collected, or the reward could be paid a second time.
  EXPECT_EQ(installer->ClaimReward(*drum), 0);
  installer->InstallApp(*drum);
  Engine::InputInjection::ApplicationFocus(true);
  H().Step();
  EXPECT_EQ(drum->State, AppState::Collected);
  EXPECT_TRUE(installed.empty());
  EXPECT_TRUE(H().Platform().openedUrls.empty());
}

TEST_F(InstallRewards, AnAppInstalledBeforeTheStorePageIsNoticedAtStartOfTheNextRun) {
  AppInstaller* installer = ReadyInstaller();
  installer->InstallApp(*installer->Find("com.zorvan.pianopath"));
  // No focus event follows, so the first run never notices the installation and the entry is
  // stored as Prepared.
  InstallOnDesktop("com.zorvan.pianopath");
  Restart();
  installer = ReadyInstaller();
  EXPECT_EQ(installer->Find("com.zorvan.pianopath")->State, AppState::Installed);
  // Reported through the callback as well, which works because ReadyInstaller sets it before the
  // first check has run.
  EXPECT_EQ(installed, std::vector<std::string>{"com.zorvan.pianopath"});
}

// The reward is passed as a string so that a test can serve one that is not a number.
std::string App(const std::string& package, const std::string& reward,
                const std::string& store = "Game Store") {
  return "<App><PackageName>" + package + "</PackageName><AppProtocol>p</AppProtocol><AppName>" +
         package + "</AppName><AppIcon>/i.png</AppIcon><RewardCount>" + reward +
         "</RewardCount><Store><E><StoreName>" + store +
         "</StoreName><StoreLink>https://s.example/" + package + "</StoreLink></E></Store></App>";
}

// An entry in the form the installer stores. The reward is 10 in each, which makes it easy to tell
// a stored reward from one in the catalogue's answer.
std::string StoredEntry(const std::string& package, const char* state) {
  return "<InstallerAppInfo><State>" + std::string(state) + "</State><PackageName>" + package +
         "</PackageName><RewardCount>10</RewardCount></InstallerAppInfo>";
}

TEST_F(InstallRewards, AnswersReplaceTheListButKeepWhatThePlayerHasAndABadAnswerChangesNothing) {
  Support::TextServer catalogue(R"(/v2/games/(.*))", "application/xml");
  Use("<ServiceSettings><catalogueApiHost>" + catalogue.Url() +
      "</catalogueApiHost><catalogueAppId>a" + "</catalogueAppId><storeUrlTemplate>" +
      catalogue.Url() + "/store/{id}</storeUrlTemplate></ServiceSettings>");
  // The last run's list: one entry in each state.
  Engine::Prefs::SetString(
      "AppInstaller", "<ArrayOfInstallerAppInfo>" + StoredEntry("a.keep", "Prepared") +
                          StoredEntry("b.gone", "Prepared") + StoredEntry("c.paid", "Collected") +
                          StoredEntry("d.have", "Installed") + StoredEntry("e.new", "NotInstaled") +
                          "</ArrayOfInstallerAppInfo>");
  // Served order decides the list's order. Stored b.gone is missing from the answer, and so are
  // c.paid and d.have, whose states are worth keeping.
  catalogue.Answer("<response><Promoted>" + App("a.keep", "40") + App("e.new", "lots") +
                   App("f.other", "5", "App Store") + App("a.keep", "99") + App("../x", "1") +
                   "</Promoted></response>");
  AppInstaller* installer = ReadyInstaller();
  std::vector<std::string> list;
  for (const auto& e : installer->AppList()) list.push_back(e->PackageName());
  // Kept in the answer's order, then what the player has; the one that left and was only on
  // its way goes; one only in the other platform's store, a repeat and a bad name are skipped.
  EXPECT_EQ(list, (std::vector<std::string>{"a.keep", "e.new", "c.paid", "d.have"}));
  EXPECT_EQ(installer->Find("a.keep")->State, AppState::Prepared);
  // The state comes from the stored list and the reward from the answer: 40, not the stored 10 and
  // not the 99 of the repeated entry.
  EXPECT_EQ(installer->Find("a.keep")->RewardCount(), 40);
  // "lots" is no integer, so the reward becomes 0 with a warning, and the entry itself stays in
  // the list.
  EXPECT_EQ(installer->Find("e.new")->RewardCount(), 0);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Cannot parse RewardCount to integer"));
  EXPECT_EQ(installer->Find("c.paid")->State, AppState::Collected);

  const std::string stored = Engine::Prefs::GetString("AppInstaller");
  // One answer breaks off, one is empty and one is well-formed under the wrong root. All three end
  // in the same error.
  for (const char* answer : {"<response><Promoted><App>", "", "<other/>"}) {
    SCOPED_TRACE(answer);
    catalogue.Answer(answer);
    errors.clear();
    installer->UpdateAsync();
    // The installer stops being ready within the call itself, so the wait below cannot pass on the
    // state from before the update.
    EXPECT_FALSE(installer->IsReady());
    EXPECT_TRUE(StepUntil([&] { return installer->IsReady(); }));
    EXPECT_EQ(errors, std::vector<Errors>{Errors::XML_PARSE});
    EXPECT_EQ(installer->AppList().size(), 4u);
    // Comparing the whole stored text shows that a bad answer is not saved over the good list.
    EXPECT_EQ(Engine::Prefs::GetString("AppInstaller"), stored);
  }
}

TEST_F(InstallRewards, AnUnreadableStoredListIsKeptAsideAndTheTrackerStillWorks) {
  Engine::Prefs::SetString("AppInstaller",
                           "<ArrayOfInstallerAppInfo><InstallerAppInfo><State>Nope");
  AppInstaller* installer = ReadyInstaller();
  // The unreadable text gives no entries, so the list is filled from the catalogue alone.
  EXPECT_EQ(installer->AppList().size(), 3u);
  // The original text is copied to a second key, so saving the new list does not destroy the only
  // record of what the player had.
  EXPECT_EQ(Engine::Prefs::GetString("AppInstaller.unreadable"),
            "<ArrayOfInstallerAppInfo><InstallerAppInfo><State>Nope");
}

}  // namespace
}  // namespace PromoTest
