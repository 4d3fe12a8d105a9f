// Records are written exactly as stored progress has always looked, and read back tolerantly.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/XmlRecord.h"
#include "engine/xml/SampleRecords.h"

namespace {

using Sample::Area;
using Sample::Layout;
using Sample::Mode;
using Sample::Pin;
using Sample::Progress;
using Sample::Tier;

// Joins the lines with '\n' between them and none after the last, so an expected text ends right
// behind its closing tag. The separator depends on text already being there, so an empty first
// line would leave no trace.
std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

// HEAD and NS must stay above FILLED_TEXT: strings at namespace scope in one source file are
// initialised in the order of their definitions, and FILLED_TEXT is built from both. The
// declaration says utf-16 although the tests hold the text in plain char strings, so reading must
// not depend on the encoding named here.
const std::string HEAD = R"(<?xml version="1.0" encoding="utf-16"?>)";
const std::string NS = R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
                       R"(xmlns:xsd="http://www.w3.org/2001/XMLSchema")";

// Gives each written form at least one value: an empty string, an empty list, an unset optional,
// characters that need escaping, and floats with and without an exponent. The members left alone
// count as well, since FILLED_TEXT spells out their constructor values. A change here needs the
// same change there.
Progress FilledProgress() {
  Progress p;
  p.version = 3;
  p.isMusicOn = false;
  p.currentTier = Tier::Hard;
  p.currentIndex = 2;
  p.playSeconds = 12345.5;
  p.note = "";
  // The empty second tag must come out as an element of its own, <string />, or the list would
  // shrink from two items to one on the way back.
  p.tags = {"rock", ""};

  Pin first;
  first.id = 10;
  first.BestScore = 1200;
  // A float is expected as the short text 0.1, not as the digits of its widened double value, and
  // that text must read back to exactly 0.1f.
  first.BestHitRate = 0.1f;
  first.IsUnlock = true;
  first.Title = "First <light>";
  // The second pin has no Title, so its element has no Title line in the text, while the numbers
  // and flags it never sets are still written with their defaults.
  Pin second;
  second.id = 11;
  second.IsScoreSynced = false;
  Area area;
  area.id = 1;
  area.name = "Harbour & \"Docks\"";
  area.IsUnlock = true;
  area.Pins = {first, second};
  // The tier and the bonus streak keep their constructor values here, which the expected text
  // shows as name="Easy" and bonusStreak="5".
  Mode easy;
  easy.fallingTimeDots = 1.3f;
  easy.Areas = {area};
  Mode hard;
  hard.bonusStreak = 7;
  hard.tier = Tier::Hard;
  // Small enough to need an exponent, which is expected as 1E-05: a capital E and two exponent
  // digits.
  hard.fallingTimeDots = 1e-5f;
  p.layout = Layout{{easy, hard}};

  // A record held by pointer is written under its member's name, lastPin, and not under the Pin
  // name that list items get.
  p.lastPin = std::make_unique<Pin>();
  p.lastPin->id = 12;
  p.lastPin->BestScore = -5;
  p.lastPin->BestHitRate = 1.5e-5f;
  p.lastPin->Title = "Last";
  return p;
}

// The exact text for FilledProgress. An empty list still has its element, <seenIds />, whereas the
// unset nickname has no line. IsMusicOn stands behind the fields because it is a property applied
// through its setter, separate from the isMusicOn field near the top.
const std::string FILLED_TEXT = Lines({
    HEAD,
    "<Progress " + NS + R"( version="3">)",
    "  <isFXOn>true</isFXOn>",
    "  <isMusicOn>false</isMusicOn>",
    "  <currentTier>Hard</currentTier>",
    "  <currentIndex>2</currentIndex>",
    "  <playSeconds>12345.5</playSeconds>",
    "  <note />",
    "  <tags>",
    "    <string>rock</string>",
    "    <string />",
    "  </tags>",
    "  <seenIds />",
    "  <layout>",
    "    <ModeCollection>",
    R"(      <Mode bonusStreak="5" name="Easy" fallingTimeDots="1.3">)",
    R"(        <Area id="1" name="Harbour &amp; &quot;Docks&quot;">)",
    "          <IsUnlock>true</IsUnlock>",
    R"(          <Pin id="10">)",
    "            <BestScore>1200</BestScore>",
    "            <BestHitRate>0.1</BestHitRate>",
    "            <IsUnlock>true</IsUnlock>",
    "            <IsScoreSynced>true</IsScoreSynced>",
    "            <Title>First &lt;light&gt;</Title>",
    "          </Pin>",
    R"(          <Pin id="11">)",
    "            <BestScore>0</BestScore>",
    "            <BestHitRate>0</BestHitRate>",
    "            <IsUnlock>false</IsUnlock>",
    "            <IsScoreSynced>false</IsScoreSynced>",
    "          </Pin>",
    "        </Area>",
    "      </Mode>",
    R"(      <Mode bonusStreak="7" name="Hard" fallingTimeDots="1E-05" />)",
    "    </ModeCollection>",
    "  </layout>",
    R"(  <lastPin id="12">)",
    "    <BestScore>-5</BestScore>",
    "    <BestHitRate>1.5E-05</BestHitRate>",
    "    <IsUnlock>false</IsUnlock>",
    "    <IsScoreSynced>true</IsScoreSynced>",
    "    <Title>Last</Title>",
    "  </lastPin>",
    "  <IsMusicOn>false</IsMusicOn>",
    "</Progress>",
});

// A failed read is recorded as a test failure together with the parser's message, but the test
// goes on, so callers need ASSERT_TRUE on the result before they dereference it.
std::optional<Progress> Read(std::string_view text) {
  std::string error;
  std::optional<Progress> p = Engine::XmlRead<Progress>(text, &error);
  EXPECT_TRUE(p.has_value()) << error;
  return p;
}

TEST(XmlRecord, WritesTheStoredFormatByteForByte) {
  // Compares whole texts, so a change in member order, indentation, number form or the space
  // before "/>" fails here.
  EXPECT_EQ(Engine::XmlWrite(FilledProgress()), FILLED_TEXT);
}

TEST(XmlRecord, ReadsEveryMemberAndWritesTheSameTextBack) {
  std::optional<Progress> p = Read(FILLED_TEXT);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->version, 3);
  EXPECT_FALSE(p->isMusicOn);
  EXPECT_EQ(p->currentTier, Tier::Hard);
  EXPECT_EQ(p->playSeconds, 12345.5);
  EXPECT_EQ(p->note, "");
  // The text has no nickname element, which leaves the optional unset. The note before it has an
  // empty element, which gives an empty string. The two must not be confused.
  EXPECT_FALSE(p->nickname);
  EXPECT_EQ(p->tags, (std::vector<std::string>{"rock", ""}));
  EXPECT_TRUE(p->seenIds.empty());
  ASSERT_TRUE(p->layout);
  ASSERT_EQ(p->layout->modes.size(), 2u);
  const Mode& easy = p->layout->modes[0];
  EXPECT_EQ(easy.fallingTimeDots, 1.3f);
  ASSERT_EQ(easy.Areas.size(), 1u);
  EXPECT_EQ(easy.Areas[0].name, "Harbour & \"Docks\"");
  ASSERT_EQ(easy.Areas[0].Pins.size(), 2u);
  EXPECT_EQ(easy.Areas[0].Pins[0].BestHitRate, 0.1f);
  EXPECT_EQ(easy.Areas[0].Pins[0].Title, "First <light>");
  EXPECT_FALSE(easy.Areas[0].Pins[1].Title);
  EXPECT_EQ(p->layout->modes[1].fallingTimeDots, 1e-5f);
  ASSERT_TRUE(p->lastPin);
  EXPECT_EQ(p->lastPin->BestHitRate, 1.5e-5f);
  // Writing the record again also covers members not compared one by one above, such as
  // currentIndex and the bonus streaks.
  EXPECT_EQ(Engine::XmlWrite(*p), FILLED_TEXT);
}

TEST(XmlRecord, PropertyIsAppliedThroughItsSetterAfterTheField) {
  // The field says on, the property written after it says off: the setter has the last word.
  std::optional<Progress> p = Read(Lines({HEAD, "<Progress>", "  <isMusicOn>true</isMusicOn>",
                                          "  <IsMusicOn>false</IsMusicOn>", "</Progress>"}));
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->isMusicOn);
  // The count shows that the setter ran once, for the property, and that the field element did not
  // go through it.
  EXPECT_EQ(p->musicSetterCalls, 1);

  // Without the property element the field is stored directly and the setter stays out of it, so
  // any side effect of the setter must not be expected from the field alone.
  std::optional<Progress> without = Read("<Progress><isMusicOn>false</isMusicOn></Progress>");
  ASSERT_TRUE(without);
  EXPECT_EQ(without->musicSetterCalls, 0);
}

// Mixes unknown attributes and elements, nested ones included, with known members in another order
// than the writer uses. None of it may fail the read or shift a value to another member.
TEST(XmlRecord, ReadsAnyOrderIgnoresUnknownsAndKeepsDefaultsOfMissingMembers) {
  std::optional<Progress> p = Read(Lines({
      R"(<Progress extra="1" version="4">)",
      "  <layout>",
      "    <ModeCollection>",
      "      <Unknown><Mode name=\"Hard\" /></Unknown>",  // not an item: its children are not
      R"(      <Mode name="Normal" future="x">)",
      "        <Area id=\"2\"><Pin id=\"5\"><Title>b</Title></Pin><Pin id=\"6\" /></Area>",
      "      </Mode>",
      "    </ModeCollection>",
      "  </layout>",
      "  <retired><deep><deeper /></deep></retired>",
      "  <currentIndex>7</currentIndex>",
      "  <currentTier>Easy</currentTier>",
      "</Progress>",
  }));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->version, 4);
  EXPECT_EQ(p->currentIndex, 7);
  EXPECT_EQ(p->currentTier, Tier::Easy);
  EXPECT_TRUE(p->isFXOn);  // constructor values
  EXPECT_EQ(p->note, "fresh");
  EXPECT_FALSE(p->lastPin);
  ASSERT_TRUE(p->layout);
  // One mode and not two: the Hard mode sits inside an unknown element, and that element is
  // skipped together with its content.
  ASSERT_EQ(p->layout->modes.size(), 1u);
  const Mode& mode = p->layout->modes[0];
  EXPECT_EQ(mode.tier, Tier::Normal);
  // Neither this attribute nor fallingTimeDots is in the text, so both show what the constructor
  // gave the new list item.
  EXPECT_EQ(mode.bonusStreak, 5);
  EXPECT_EQ(mode.fallingTimeDots, 2.0f);
  ASSERT_EQ(mode.Areas.size(), 1u);
  ASSERT_EQ(mode.Areas[0].Pins.size(), 2u);
  EXPECT_EQ(mode.Areas[0].Pins[0].Title, "b");
  // The pin was written as an empty element with an id, so its synced flag must still be the
  // constructor's true.
  EXPECT_TRUE(mode.Areas[0].Pins[1].IsScoreSynced);
  EXPECT_EQ(mode.Areas[0].Pins[1].id, 6);
}

// A record whose list has no element around its items. The constructor list is not empty on
// purpose: it shows whether reading replaces the old items or appends to them.
struct Shelf {
  std::vector<int> items = {9, 9};
  std::string label;
  // The calls set the order of writing: label comes before the items in the text, although items
  // is declared first in the struct.
  static void Schema(Engine::XmlSchema<Shelf>& s) {
    s.Root("Shelf");
    s.Element("label", &Shelf::label);
    s.List("item", &Shelf::items);
  }
};

TEST(XmlRecord, FlatListCollectsScatteredItemsAndReplacesTheConstructorList) {
  std::optional<Shelf> shelf = Engine::XmlRead<Shelf>(
      "<Shelf><item>1</item><label>a</label><item>2</item><item>3</item></Shelf>", nullptr);
  ASSERT_TRUE(shelf);
  // The items are collected in document order although label stands between them. Appending to the
  // constructor list would give 9, 9, 1, 2, 3 instead.
  EXPECT_EQ(shelf->items, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(shelf->label, "a");

  // With no item element there is nothing that starts a replacement, so the constructor's two
  // nines remain, and the write below puts them out as two items.
  std::optional<Shelf> none = Engine::XmlRead<Shelf>("<Shelf />", nullptr);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->items, (std::vector<int>{9, 9}));
  EXPECT_EQ(Engine::XmlWrite(*none), Lines({HEAD, "<Shelf " + NS + ">", "  <label />",
                                            "  <item>9</item>", "  <item>9</item>", "</Shelf>"}));
}

TEST(XmlRecord, NullFormsAreOmittedOnWriteAndHonouredOnRead) {
  // Leaves nickname, layout and lastPin unset. The expected text has no line for these three,
  // while the empty lists tags and seenIds keep their elements.
  Progress p;
  p.note = "x";
  EXPECT_EQ(Engine::XmlWrite(p),
            Lines({HEAD, "<Progress " + NS + R"( version="1">)", "  <isFXOn>true</isFXOn>",
                   "  <isMusicOn>true</isMusicOn>", "  <currentTier>Normal</currentTier>",
                   "  <currentIndex>0</currentIndex>", "  <playSeconds>0</playSeconds>",
                   "  <note>x</note>", "  <tags />", "  <seenIds />",
                   "  <IsMusicOn>true</IsMusicOn>", "</Progress>"}));

  // The xsi prefix is not declared in this text, and xsi:nil must still be honoured. Both members
  // named here are unset in a new record as well, so the read has to leave them that way instead
  // of creating an empty value.
  std::optional<Progress> read = Read(
      R"(<Progress><nickname xsi:nil="true" /><layout xsi:nil="true" /><note> </note></Progress>)");
  ASSERT_TRUE(read);
  EXPECT_FALSE(read->nickname);
  EXPECT_FALSE(read->layout);
  EXPECT_EQ(read->note, " ");  // whitespace that is the whole value is the value

  // The same two elements without xsi:nil mean a value that is present but empty: an empty string,
  // and a layout with no modes.
  std::optional<Progress> empty = Read("<Progress><nickname /><layout /></Progress>");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->nickname, "");
  ASSERT_TRUE(empty->layout);
  EXPECT_TRUE(empty->layout->modes.empty());
}

TEST(XmlRecord, TextSurvivesEscapingAndLineEndNormalisation) {
  Progress p;
  // Holds both quote kinds, the markup characters, a CR LF pair, a tab and a control character.
  // The \x01 stands last because a hex escape takes in any hex digits that follow it.
  p.note = "a&b <c> \"q\" 'x'\r\nline\ttab\x01";
  p.nickname = "tab\there\nnew \"quoted\"";
  p.tags = {"\xC3\xA9t\xC3\xA9"};  // UTF-8 bytes pass through as they are
  p.layout = Layout{};
  p.layout->modes.resize(1);
  p.layout->modes[0].Areas.resize(1);
  // Attribute text has its own rules: a parser turns a raw tab or line feed in an attribute into a
  // space, so these must be written as character references.
  p.layout->modes[0].Areas[0].name = "a\tb\nc\rd";
  std::string text = Engine::XmlWrite(p);
  // In element text the CR becomes &#xD; because a parser would fold a raw CR LF into a single LF.
  // The LF and the tab can stay as they are, and quotes need no escape outside attributes.
  EXPECT_NE(text.find("<note>a&amp;b &lt;c&gt; \"q\" 'x'&#xD;\nline\ttab&#x1;</note>"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(R"(name="a&#x9;b&#xA;c&#xD;d")"), std::string::npos) << text;

  std::optional<Progress> back = Read(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->note, p.note);
  EXPECT_EQ(back->tags, p.tags);
  EXPECT_EQ(back->layout->modes[0].Areas[0].name, "a\tb\nc\rd");

  // Text written with CRLF line ends reads the same as with LF.
  std::string crlf;
  // FILLED_TEXT holds no CR of its own, so putting one before each LF turns its line ends into
  // exact CR LF pairs.
  for (char c : FILLED_TEXT) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  std::optional<Progress> fromCrlf = Read(crlf);
  ASSERT_TRUE(fromCrlf);
  EXPECT_EQ(Engine::XmlWrite(*fromCrlf), FILLED_TEXT);
}

// Reading accepts more than writing produces: spaces around numbers and booleans, a plus sign, 0
// and 1 for booleans, and a lower-case exponent. String content is not trimmed: the CDATA part and
// the text after it join to "<raw> & more" with the inner space kept.
TEST(XmlRecord, ValuesInTheirAcceptedSpellings) {
  std::optional<Progress> p =
      Read("<Progress version=\" +8 \"><isFXOn> 0 </isFXOn><isMusicOn>1</isMusicOn>"
           "<playSeconds>\n 1e-5 \n</playSeconds><note><![CDATA[<raw>]]> &amp; more</note>"
           "<seenIds><int>3</int><int>-4</int></seenIds></Progress>");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->version, 8);
  EXPECT_FALSE(p->isFXOn);
  EXPECT_TRUE(p->isMusicOn);
  EXPECT_EQ(p->playSeconds, 1e-5);
  EXPECT_EQ(p->note, "<raw> & more");
  EXPECT_EQ(p->seenIds, (std::vector<int>{3, -4}));
}

TEST(XmlRecord, FailuresAreReportedNeverThrown) {
  // The message is a part of the error to search for, not the whole of it. The text is a
  // std::string because some cases are generated and one holds a NUL byte.
  struct Case {
    std::string text;
    std::string_view message;
  };
  std::string deep = "<Progress>";
  // The root is one level itself, so with the limit of 64 this text is 65 levels deep. The loop
  // for the accepted text further down starts at 1, adds 63 elements and reaches exactly 64.
  for (int i = 0; i < Engine::XML_MAX_DEPTH; ++i) deep += "<a>";
  for (int i = 0; i < Engine::XML_MAX_DEPTH; ++i) deep += "</a>";
  deep += "</Progress>";
  // The note alone has as many bytes as a document may have, so the tags around it take the text
  // over the limit.
  std::string huge = "<Progress><note>" +
                     std::string(Engine::XML_MAX_DOCUMENT_BYTES, 'x') + "</note></Progress>";
  // Empty elements cost a few bytes each and a whole record each once read: counted, with the
  // attributes, both in the text before parsing and in the parsed document.
  std::string manyElements = "<Progress>";
  // More than twice the 65536 allowed, at four bytes each: about 560 000 bytes. The text must stay
  // below the byte limit, or it would fail with the wrong message.
  for (int i = 0; i < 140000; ++i) manyElements += "<x/>";
  manyElements += "</Progress>";
  std::string manyNodes = "<Progress>";
  // Each element brings two attributes, so 30000 of them count as 90000. The elements alone would
  // stay under 65536, which makes this the case that shows attributes being counted.
  for (int i = 0; i < 30000; ++i) manyNodes += "<a b=\"\" c=\"\"/>";
  manyNodes += "</Progress>";
  // The NUL case passes its length, 10 + 1 + 11 = 22 bytes, because a string built from the bare
  // literal would end at the NUL. Enumeration names are matched with their case, so normal is
  // refused where Normal is accepted, and a decimal comma is refused too.
  const std::vector<Case> cases = {
      {"", "no root element"},
      {"   \n ", "no root element"},
      {"not xml at all", "text outside the root"},
      {"<Progress><isFXOn>true</isFXOn>", "Malformed XML"},
      {"<Progress></Other>", "Malformed XML"},
      {"<Progress /><Progress />", "more than one root"},
      {"<Progress />trailing", "text outside the root"},
      {std::string("<Progress>\0</Progress>", 22), "NUL"},
      {"<SaveData />", "Root element 'SaveData' where 'Progress' was expected"},
      {"<Progress><currentIndex>1.5</currentIndex></Progress>",
       "Bad value '1.5' for element 'currentIndex'"},
      {"<Progress><currentIndex /></Progress>", "Bad value '' for element 'currentIndex'"},
      {"<Progress><currentIndex>99999999999</currentIndex></Progress>", "currentIndex"},
      {"<Progress><isFXOn>yes</isFXOn></Progress>", "Bad value 'yes' for element 'isFXOn'"},
      {"<Progress><currentTier>normal</currentTier></Progress>", "'currentTier'"},
      {"<Progress><playSeconds>1,5</playSeconds></Progress>", "'playSeconds'"},
      {"<Progress version=\"three\" />", "Bad value 'three' for attribute 'version'"},
      {"<Progress><note><b>bold</b></note></Progress>", "holds elements"},
      {"<Progress><layout><ModeCollection><Mode name=\"Expert\" /></ModeCollection></layout>"
       "</Progress>",
       "Bad value 'Expert' for attribute 'name'"},
      {"<Progress><layout><ModeCollection><Mode><Area><Pin><BestHitRate>fast</BestHitRate>"
       "</Pin></Area></Mode></ModeCollection></layout></Progress>",
       "'BestHitRate'"},
      {deep, "deeper than 64"},
      {huge, "larger than"},
      {manyElements, "more than 65536 elements and attributes"},
      {manyNodes, "more than 65536 elements and attributes"},
  };
  for (const Case& c : cases) {
    std::string error;
    std::optional<Progress> p = Engine::XmlRead<Progress>(c.text, &error);
    // Prints the start of the text alone, since the generated cases run to hundreds of thousands
    // of characters.
    EXPECT_FALSE(p) << c.text.substr(0, 80);
    // The result and the message are checked separately: a text refused for another reason than
    // the intended one fails here.
    EXPECT_NE(error.find(c.message), std::string::npos)
        << c.text.substr(0, 80) << " gave: " << error;
  }
  EXPECT_FALSE(Engine::XmlRead<Progress>("<Progress", nullptr));  // no error sink is fine

  // One level less than the limit is still a document.
  std::string limit = "<Progress>";
  for (int i = 1; i < Engine::XML_MAX_DEPTH; ++i) limit += "<a>";
  for (int i = 1; i < Engine::XML_MAX_DEPTH; ++i) limit += "</a>";
  EXPECT_TRUE(Read(limit + "</Progress>"));
}

// A list can be a document of its own. The caller passes the root and item names to both calls,
// and they have to match between writing and reading.
TEST(XmlRecord, ArrayRootDocuments) {
  Pin a;
  a.id = 1;
  a.Title = "one";
  Pin b;
  b.id = 2;
  std::string text = Engine::XmlWriteArray(std::vector<Pin>{a, b}, "ArrayOfPin", "Pin");
  EXPECT_EQ(text, Lines({HEAD, "<ArrayOfPin " + NS + ">", R"(  <Pin id="1">)",
                         "    <BestScore>0</BestScore>", "    <BestHitRate>0</BestHitRate>",
                         "    <IsUnlock>false</IsUnlock>", "    <IsScoreSynced>true</IsScoreSynced>",
                         "    <Title>one</Title>", "  </Pin>", R"(  <Pin id="2">)",
                         "    <BestScore>0</BestScore>", "    <BestHitRate>0</BestHitRate>",
                         "    <IsUnlock>false</IsUnlock>", "    <IsScoreSynced>true</IsScoreSynced>",
                         "  </Pin>", "</ArrayOfPin>"}));

  // The same string takes the error of each read below, so it has to be looked at right after the
  // call it belongs to.
  std::string error;
  auto back = Engine::XmlReadArray<Pin>(text, "ArrayOfPin", "Pin", &error);
  ASSERT_TRUE(back) << error;
  ASSERT_EQ(back->size(), 2u);
  EXPECT_EQ((*back)[0].Title, "one");
  EXPECT_EQ((*back)[1].id, 2);

  // An empty list becomes a root that closes itself, and reading that gives an empty list, which
  // is a success and not the missing result of a failure.
  EXPECT_EQ(Engine::XmlWriteArray(std::vector<Pin>{}, "ArrayOfPin", "Pin"),
            Lines({HEAD, "<ArrayOfPin " + NS + " />"}));
  auto empty = Engine::XmlReadArray<Pin>(Lines({HEAD, "<ArrayOfPin " + NS + " />"}),
                                         "ArrayOfPin", "Pin", &error);
  ASSERT_TRUE(empty) << error;
  EXPECT_TRUE(empty->empty());

  // A root with another name is refused even though it has no items, and the error names the root
  // that was found.
  EXPECT_FALSE(Engine::XmlReadArray<Pin>("<ArrayOfArea />", "ArrayOfPin", "Pin", &error));
  EXPECT_NE(error.find("ArrayOfArea"), std::string::npos);
  // One bad item fails the whole read: the list is not returned with that item left out.
  EXPECT_FALSE(Engine::XmlReadArray<Pin>("<ArrayOfPin><Pin id=\"x\" /></ArrayOfPin>",
                                         "ArrayOfPin", "Pin", &error));

  // Plain strings work as items without a schema of their own, and the empty one must survive as
  // an item.
  auto strings = Engine::XmlReadArray<std::string>(
      Engine::XmlWriteArray(std::vector<std::string>{"a", ""}, "ArrayOfString", "string"),
      "ArrayOfString", "string", &error);
  ASSERT_TRUE(strings) << error;
  EXPECT_EQ(*strings, (std::vector<std::string>{"a", ""}));
}

// A value outside the enumeration does not stop the write. Its number is written in place of a
// name, and the log entry is what tells that something went wrong.
TEST(XmlRecord, UnnamedEnumerationValueIsLoggedAsAFault) {
  // The capture has to exist before the write, since it is there to catch what the write logs.
  Engine::LogCapture capture;
  Mode mode;
  mode.tier = static_cast<Tier>(7);
  std::string text = Engine::XmlWriteArray(std::vector<Mode>{mode}, "ArrayOfMode", "Mode");
  EXPECT_NE(text.find(R"(name="7")"), std::string::npos);
  EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error,
                               "XML enumeration value 7 of 'name' has no name"));
}

// Area appears in the document only inside a Mode and gives no root name. Writing it alone returns
// an empty text and logs the reason, while reading hands the reason back through the error string.
TEST(XmlRecord, WriteOfRecordWithoutRootIsLoggedAndEmpty) {
  Engine::LogCapture capture;
  EXPECT_EQ(Engine::XmlWrite(Area{}), "");
  EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "without a root element name"));
  std::string error;
  EXPECT_FALSE(Engine::XmlRead<Area>("<Area />", &error));
  EXPECT_NE(error.find("no root element name"), std::string::npos);
}

// Three modes of six areas with three pins make 54 pins, far more than the hand-written text.
// Comparing the two texts covers each written member, and the id of the last pin shows that the
// nesting kept its order.
TEST(XmlRecord, LargeLayoutRoundTrips) {
  Progress p;
  p.layout = Sample::MakeLayout(3, 6, 3);
  std::string text = Engine::XmlWrite(p);
  std::optional<Progress> back = Read(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(Engine::XmlWrite(*back), text);
  EXPECT_EQ(back->layout->modes[2].Areas[5].Pins[2].id, 72);
}

}  // namespace
