// The stored form of the records and the helpers that store and read them.
#include <gtest/gtest.h>

#include "ProgressFixture.h"
#include "engine/Log.h"
#include "savedata/SerializationExtensions.h"
#include "savedata/ServiceSettings.h"

namespace ProgressTesting {
namespace {

using SE = SerializationExtensions;

// SmallRecord() and SMALL_RECORD_TEXT are two sides of one record: tests write the first and
// expect the second, or read the second and check its values. A change to the stored form has to
// be made in both. The remaining tests cover the helpers that put such text into the preferences
// and read it back, the packaged catalogue loaders, and the service settings, which are shared by
// the whole process and so have to be forgotten between uses.
class SerializationTest : public ProgressFixture {};

// One difficulty, stage, level and song keep the expected text short, while the values picked
// cover the cases where the written form is easy to get wrong.
SaveGame SmallRecord() {
  SaveGame record;
  record.isSlowTimeOn = true;
  record.currentdifficultyLevel = DifficultyLevels::Hard;
  record.currentStageIndex = 2;
  GameDataContainer layout;
  layout.difficultyCollection = {MakeDifficulty(DifficultyLevels::Easy, {{1, {1}}})};
  layout.difficultyCollection[0].fallingTimeDots = 1.3f;
  Level& level = layout.difficultyCollection[0].Stages[0].Levels[0];
  level.BestScore = 1234;
  // 0.1 has no exact binary form. It has to be written as 0.1 and not with the digits of its
  // nearest float.
  level.BestHitRate = 0.1f;
  level.IsUnlock = true;
  record.gameData = layout;
  SongsDataContainer songs;
  // The audio and MIDI file names stay unset, and the expected text has no element for them.
  Song song;
  song.id = 1;
  // The ampersand has to come out escaped, as &amp; in the text.
  song.Title = "Night & Day";
  song.Time = "";  // empty, not none: written as an empty element
  song.GuitarVolume = 0.8f;
  // Small enough to be written with an exponent, as 1E-05.
  song.NoteLongThreshold = 1E-05f;
  songs.Songs.push_back(song);
  record.songsData = songs;
  return record;
}

// Compared character for character, so indentation, element order and the lack of a final line
// break all belong to the form. isMenuMusicOn and IsMenuMusicOn differ only in case: the first is
// the field, the second the property written at the very end, so element names have to be matched
// with case.
constexpr const char* SMALL_RECORD_TEXT = R"(<?xml version="1.0" encoding="utf-16"?>
<SaveGame xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <isSlowTimeUnlocked>false</isSlowTimeUnlocked>
  <isClearWayUnlocked>false</isClearWayUnlocked>
  <isDoubleScoreUnlocked>false</isDoubleScoreUnlocked>
  <isSlowTimeOn>true</isSlowTimeOn>
  <isClearWayOn>false</isClearWayOn>
  <isDoubleScoreOn>false</isDoubleScoreOn>
  <isTotalScoreSynced>true</isTotalScoreSynced>
  <isAPNAlertShowed>false</isAPNAlertShowed>
  <isAPNAccepted>false</isAPNAccepted>
  <isGameplayTutorialWatched>false</isGameplayTutorialWatched>
  <isSlowTimeTutorialWatched>false</isSlowTimeTutorialWatched>
  <isClearWayTutorialWatched>false</isClearWayTutorialWatched>
  <isDoubleScoreTutorialWatched>false</isDoubleScoreTutorialWatched>
  <isRateUsShowed1>false</isRateUsShowed1>
  <isRateUsShowed2>false</isRateUsShowed2>
  <isRateUsShowed3>false</isRateUsShowed3>
  <isRateUsAllowed>true</isRateUsAllowed>
  <isTooHardInfoAllowed>true</isTooHardInfoAllowed>
  <isFXOn>true</isFXOn>
  <isMenuMusicOn>true</isMenuMusicOn>
  <currentdifficultyLevel>Hard</currentdifficultyLevel>
  <currentStageIndex>2</currentStageIndex>
  <gameData>
    <DifficultyCollection>
      <Difficulty bonusStreak="5" name="Easy" fallingTimeDots="1.3">
        <Stage id="1" name="Stage 1">
          <IsPresentUnlocking>false</IsPresentUnlocking>
          <IsUnlock>false</IsUnlock>
          <Level id="1">
            <BestCombo>0</BestCombo>
            <BestHitGood>0</BestHitGood>
            <BestHitGreat>0</BestHitGreat>
            <BestHitMiss>0</BestHitMiss>
            <BestHitOk>0</BestHitOk>
            <BestHitPerfect>0</BestHitPerfect>
            <BestHitRate>0.1</BestHitRate>
            <BestScore>1234</BestScore>
            <IsPerfect>false</IsPerfect>
            <IsPresentUnlocking>false</IsPresentUnlocking>
            <IsScoreSynced>true</IsScoreSynced>
            <IsUnlock>true</IsUnlock>
            <IsWasOpened>false</IsWasOpened>
            <SongId>1</SongId>
            <Stars>0</Stars>
            <Title>Level 1</Title>
          </Level>
        </Stage>
      </Difficulty>
    </DifficultyCollection>
  </gameData>
  <songsData>
    <SongsDataContainer>
      <Song id="1">
        <GuitarVolume>0.8</GuitarVolume>
        <is3Badges>false</is3Badges>
        <IsAvailableSoon>false</IsAvailableSoon>
        <isPerfect>false</isPerfect>
        <NoteLongThreshold>1E-05</NoteLongThreshold>
        <Time />
        <Title>Night &amp; Day</Title>
      </Song>
    </SongsDataContainer>
  </songsData>
  <IsMenuMusicOn>true</IsMenuMusicOn>
</SaveGame>)";

TEST_F(SerializationTest, RecordIsWrittenInTheStoredForm) {
  EXPECT_EQ(SE::XmlSerializeToString(SmallRecord()), SMALL_RECORD_TEXT);
}

TEST_F(SerializationTest, RecordWithoutLayoutOrSongsOmitsThem) {
  std::string text = SE::XmlSerializeToString(SaveGame());
  EXPECT_EQ(text.find("gameData"), std::string::npos);
  EXPECT_EQ(text.find("songsData"), std::string::npos);
  // With both parts left out, the property follows the stage index directly, with no empty
  // elements in between.
  EXPECT_NE(text.find("<currentStageIndex>0</currentStageIndex>\n  <IsMenuMusicOn>true"),
            std::string::npos);
}

TEST_F(SerializationTest, StoredTextReadsBackToTheSameText) {
  std::optional<SaveGame> read = SE::XmlDeserializeFromString<SaveGame>(SMALL_RECORD_TEXT);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetLevel(1)->BestScore, 1234);
  EXPECT_EQ(*read->GetSong(1)->Title, "Night & Day");
  // An absent element reads back as none, unlike the empty Time, which has to stay an empty string
  // for the texts to match below.
  EXPECT_FALSE(read->GetSong(1)->AudioFileName);
  // Comparing the whole text also covers the fields that are not checked one by one.
  EXPECT_EQ(SE::XmlSerializeToString(*read), SMALL_RECORD_TEXT);

  // The whole merged record of a player survives the same way.
  SaveGame record = NewRecord();
  record.InitSaveGame();
  // This compares text with text, so it shows that a second write changes nothing, whatever the
  // merge put into the record.
  std::string once = SE::XmlSerializeToString(record);
  std::optional<SaveGame> again = SE::XmlDeserializeFromString<SaveGame>(once);
  ASSERT_TRUE(again);
  EXPECT_EQ(SE::XmlSerializeToString(*again), once);
}

TEST_F(SerializationTest, MenuMusicPropertyIsAppliedLastAndRaisesItsEvent) {
  int raised = 0;
  // The event is static and the handler refers to a local counter, so each subscription is removed
  // once its part is done.
  Engine::Subscription sub = SaveGame::OnMenuMusicSettingsChange.Add([&raised] { ++raised; });
  // The order here is the reverse of the written form, where the property comes last and so has
  // the final word.
  std::optional<SaveGame> read = SE::XmlDeserializeFromString<SaveGame>(
      "<SaveGame><IsMenuMusicOn>false</IsMenuMusicOn><isMenuMusicOn>true</isMenuMusicOn>"
      "</SaveGame>");
  SaveGame::OnMenuMusicSettingsChange.Remove(sub);
  ASSERT_TRUE(read);
  // Elements apply in document order: here the field comes after the property.
  EXPECT_TRUE(read->IsMenuMusicOn());
  // Only the property raises the event; the field is set silently. Reading a record can therefore
  // call subscribers.
  EXPECT_EQ(raised, 1);

  SaveGame record;
  sub = SaveGame::OnMenuMusicSettingsChange.Add([&raised] { ++raised; });
  record.SetIsMenuMusicOn(false);
  SaveGame::OnMenuMusicSettingsChange.Remove(sub);
  EXPECT_FALSE(record.isMenuMusicOn);
  // The counter carries on from 1, so the setter raised the event exactly once.
  EXPECT_EQ(raised, 2);
}

TEST_F(SerializationTest, DeserializeFromStringFailsOnOtherTypesAndBrokenText) {
  // In turn: another type's root, a value that is not a boolean, an element that is never closed,
  // no text, and text that is not XML.
  for (const char* text : {"<GameData/>", "<SaveGame><isFXOn>maybe</isFXOn></SaveGame>",
                           "<SaveGame>", "", "not xml"}) {
    EXPECT_FALSE(SE::XmlDeserializeFromString<SaveGame>(text)) << text;
    SaveGame record;
    record.currentStageIndex = 7;
    std::string error;
    EXPECT_FALSE(SE::XmlDeserializeFromString(text, record, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    // 7 is not the default, so it shows that a failed read leaves the caller's record as it was,
    // with no fields half applied.
    EXPECT_EQ(record.currentStageIndex, 7) << text;
  }
}

TEST_F(SerializationTest, SaveToPrefsStoresAndFlushes) {
  struct CountingStore : Engine::MemoryStore {
    int saves = 0;
    // Counts the flushes, so the test can tell a value that was only set from one that was also
    // saved.
    bool Save() override {
      ++saves;
      return true;
    }
  } counting;
  Engine::Prefs::SetStore(&counting);
  EXPECT_TRUE(SE::SaveToPrefs(SmallRecord(), "SaveGame"));
  EXPECT_EQ(counting.saves, 1);
  EXPECT_EQ(counting.GetString("SaveGame"), std::optional<std::string>(SMALL_RECORD_TEXT));
  // Detaches the local store before it goes out of scope, and sets up the case with no store.
  Engine::Prefs::SetStore(nullptr);
  Engine::LogCapture log;
  EXPECT_FALSE(SE::SaveToPrefs(SmallRecord(), "SaveGame"));  // no store: refused, not reported done
}

TEST_F(SerializationTest, LoadFromPrefsWarnsNamingTheKey) {
  Engine::LogCapture log;
  EXPECT_FALSE(SE::LoadFromPrefs<SaveGame>("Absent"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "\"Absent\""));

  store.SetString("Empty", "");
  EXPECT_FALSE(SE::LoadFromPrefs<SaveGame>("Empty"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "\"Empty\""));

  store.SetString("Damaged", "<SaveGame><currentStageIndex>x</currentStageIndex></SaveGame>");
  // Drops the two earlier warnings, so the count below covers the damaged value alone.
  log.Clear();
  EXPECT_FALSE(SE::LoadFromPrefs<SaveGame>("Damaged"));
  // One entry has to hold both the key and the reason, so that a single log line is enough to find
  // the damage.
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_NE(log.Entries()[0].text.find("\"Damaged\""), std::string::npos);
  EXPECT_NE(log.Entries()[0].text.find("currentStageIndex"), std::string::npos);  // the failure

  store.SetString("Good", SMALL_RECORD_TEXT);
  std::optional<SaveGame> good = SE::LoadFromPrefs<SaveGame>("Good");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->currentdifficultyLevel, DifficultyLevels::Hard);
}

TEST_F(SerializationTest, KeptCopiesAreNeverReplaced) {
  store.SetString("SaveGame", "first damage");
  EXPECT_EQ(SE::KeepCopy("SaveGame", "Kept"), "Kept");
  // The stored text is the same as the kept one, so the existing name is returned and no second
  // copy is made.
  EXPECT_EQ(SE::KeepCopy("SaveGame", "Kept"), "Kept");  // kept already: not copied again
  store.SetString("SaveGame", "second damage");
  // Different text under a name already taken gets the next free number, starting at 2, so the
  // earlier damage is still there to look at.
  EXPECT_EQ(SE::KeepCopy("SaveGame", "Kept"), "Kept.2");
  store.SetString("SaveGame", "third damage");
  EXPECT_EQ(SE::KeepCopy("SaveGame", "Kept"), "Kept.3");
  EXPECT_EQ(store.GetString("Kept"), "first damage");
  EXPECT_EQ(store.GetString("Kept.2"), "second damage");
  EXPECT_EQ(store.GetString("Kept.3"), "third damage");
  store.SetString("SaveGame", "");
  EXPECT_FALSE(SE::KeepCopy("SaveGame", "Kept"));  // nothing to keep
}

TEST_F(SerializationTest, CatalogueLoadersGiveFreshCopiesOrNone) {
  std::optional<SongsDataContainer> first = SongsDataContainer::LoadSongsFromXml();
  ASSERT_TRUE(first);
  // Emptying the first result would show in the second if the loader handed out shared data.
  first->Songs.clear();
  std::optional<SongsDataContainer> second = SongsDataContainer::LoadSongsFromXml();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->Songs.size(), 3u);
  std::optional<GameDataContainer> layout = GameDataContainer::LoadDialogsFromXml();
  ASSERT_TRUE(layout);
  ASSERT_EQ(layout->difficultyCollection.size(), 3u);
  EXPECT_EQ(layout->difficultyCollection[2].difficultyLevel, DifficultyLevels::Hard);
  EXPECT_EQ(layout->difficultyCollection[1].Stages[0].Levels[1].id, 102);

  Engine::LogCapture log;
  // Well-formed XML in the right place, but with a layout in it instead of songs.
  harness.Assets().Write("XmlData/SongsData.xml", Engine::XmlWrite(StandardLayout()));
  EXPECT_FALSE(SongsDataContainer::LoadSongsFromXml());  // another type's document
  std::filesystem::remove(harness.Assets().File("XmlData/GameData.xml"));
  EXPECT_FALSE(GameDataContainer::LoadDialogsFromXml());
}

// The build's settings: the packaged resource, or a file named on the command line, which must
// be a settings document; the defaults when the packaged one is missing.
TEST_F(SerializationTest, ServiceSettingsComeFromThePackageOrAFileAndFallBackToDefaults) {
  using Zorvan::GuitarGame::SaveData::ServiceSettings;
  harness.Assets().Write("Config/Services.xml",
                         "<ServiceSettings><rateUsUrl>https://a.example/rate</rateUsUrl>"
                         "<gameService>off</gameService></ServiceSettings>");
  // Current() keeps what it has loaded, so the settings have to be forgotten before the file just
  // written can take effect.
  ServiceSettings::Forget();
  EXPECT_EQ(ServiceSettings::Current().rateUsUrl, "https://a.example/rate");
  EXPECT_EQ(ServiceSettings::Current().gameService, "off");
  EXPECT_EQ(ServiceSettings::Current().adProvider, "house");  // not in the file: the default

  std::string error;
  harness.Assets().Write("mine.xml", "<ServiceSettings><adProvider>none</adProvider></ServiceSettings>");
  std::optional<ServiceSettings> mine = ServiceSettings::FromFile(harness.Assets().File("mine.xml"), error);
  ASSERT_TRUE(mine) << error;
  // FromFile() only reads; the settings take effect with this call.
  ServiceSettings::Use(*mine);
  EXPECT_EQ(ServiceSettings::Current().adProvider, "none");
  EXPECT_EQ(ServiceSettings::Current().rateUsUrl, "");  // a whole replacement, not a merge

  harness.Assets().Write("song.xml", Engine::XmlWrite(StandardLayout()));
  EXPECT_FALSE(ServiceSettings::FromFile(harness.Assets().File("song.xml"), error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(ServiceSettings::FromFile(harness.Assets().File("absent.xml"), error));
  // A file that is absent has its own fixed message, which also shows that the error of the failed
  // read before it was replaced.
  EXPECT_EQ(error, "cannot be read");

  Engine::LogCapture log;
  std::filesystem::remove(harness.Assets().File("Config/Services.xml"));
  ServiceSettings::Forget();
  // "local" is the built-in default; the package said "off" before its file was removed.
  EXPECT_EQ(ServiceSettings::Current().gameService, "local");
  EXPECT_FALSE(log.Entries().empty());  // the missing resource is logged
  // Leaves no settings behind for the next test in the same process.
  ServiceSettings::Forget();
}

}  // namespace
}  // namespace ProgressTesting
