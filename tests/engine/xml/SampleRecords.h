// A progress record shaped like the game's: settings, a layout of modes, areas and pins.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/XmlRecord.h"

namespace Sample {

// Defines sample records for XML storage, nested from progress through layout, mode and area down
// to pin. Each record's static Schema binds its members to attributes, elements or sequences under
// their stored names, and those names need not match the members. Enum values are stored through a
// table of names. MakeLayout fills a layout of any size with predictable values.
enum class Tier { Easy = 0, Normal = 1, Hard = 2 };

// The unnamed parameter carries no value; its type alone selects this overload for Tier.
inline std::span<const Engine::XmlEnumName<Tier>> XmlEnumNames(Tier) {
  // Static storage is required, because the returned span only points at the array and would
  // dangle if it were a local.
  static constexpr Engine::XmlEnumName<Tier> NAMES[] = {
      {Tier::Easy, "Easy"}, {Tier::Normal, "Normal"}, {Tier::Hard, "Hard"}};
  return NAMES;
}

struct Pin {
  int id = 0;
  int BestScore = 0;
  float BestHitRate = 0;
  bool IsUnlock = false;
  bool IsScoreSynced = true;
  // Optional, so that a missing title stays distinct from an empty one.
  std::optional<std::string> Title;

  static void Schema(Engine::XmlSchema<Pin>& s) {
    s.Root("Pin");
    s.Attribute("id", &Pin::id);
    s.Element("BestScore", &Pin::BestScore);
    s.Element("BestHitRate", &Pin::BestHitRate);
    s.Element("IsUnlock", &Pin::IsUnlock);
    s.Element("IsScoreSynced", &Pin::IsScoreSynced);
    s.Element("Title", &Pin::Title);
  }
};

struct Area {
  int id = 0;
  std::optional<std::string> name;
  bool IsUnlock = false;
  std::vector<Pin> Pins;

  static void Schema(Engine::XmlSchema<Area>& s) {
    s.Attribute("id", &Area::id);
    s.Element("IsUnlock", &Area::IsUnlock);
    s.Attribute("name", &Area::name);  // still on the start tag, after "id"
    // List takes just the item name, so the pins stand directly inside the area, with no wrapping
    // element. Area declares no root, since its own element name comes from the list that holds
    // it.
    s.List("Pin", &Area::Pins);
  }
};

struct Mode {
  int bonusStreak = 5;
  Tier tier = Tier::Easy;
  float fallingTimeDots = 2;
  std::vector<Area> Areas;

  static void Schema(Engine::XmlSchema<Mode>& s) {
    s.Attribute("bonusStreak", &Mode::bonusStreak);
    // The tier is stored under the attribute "name"; changing this string to match the member
    // would change the stored form.
    s.Attribute("name", &Mode::tier);
    s.Attribute("fallingTimeDots", &Mode::fallingTimeDots);
    s.List("Area", &Mode::Areas);
  }
};

struct Layout {
  std::vector<Mode> modes;

  static void Schema(Engine::XmlSchema<Layout>& s) {
    s.Root("Layout");
    // Unlike List, Array also names a wrapper, so the Mode elements sit inside one ModeCollection
    // element.
    s.Array("ModeCollection", "Mode", &Layout::modes);
  }
};

// Mixes the kinds of member a schema must handle: plain values, an enum, optionals, sequences, a
// nested record and an owned pointer. The unique_ptr makes the record movable but not copyable.
struct Progress {
  int version = 1;
  bool isFXOn = true;
  bool isMusicOn = true;
  Tier currentTier = Tier::Normal;
  int currentIndex = 0;
  double playSeconds = 0;
  std::string note = "fresh";
  std::optional<std::string> nickname;
  std::vector<std::string> tags;
  std::vector<int> seenIds;
  std::optional<Layout> layout;
  std::unique_ptr<Pin> lastPin;

  // Not stored: lets a test see that reading went through the setter.
  int musicSetterCalls = 0;

  bool IsMusicOn() const { return isMusicOn; }
  // Counts each call, even when the value stays the same.
  void SetIsMusicOn(bool value) {
    isMusicOn = value;
    ++musicSetterCalls;
  }

  static void Schema(Engine::XmlSchema<Progress>& s) {
    s.Root("Progress");
    s.Attribute("version", &Progress::version);
    s.Element("isFXOn", &Progress::isFXOn);
    s.Element("isMusicOn", &Progress::isMusicOn);
    s.Element("currentTier", &Progress::currentTier);
    s.Element("currentIndex", &Progress::currentIndex);
    s.Element("playSeconds", &Progress::playSeconds);
    s.Element("note", &Progress::note);
    s.Element("nickname", &Progress::nickname);
    s.Array("tags", "string", &Progress::tags);
    s.Array("seenIds", "int", &Progress::seenIds);
    s.Element("layout", &Progress::layout);
    s.Element("lastPin", &Progress::lastPin);
    // The same flag is also bound directly as "isMusicOn", so the two names differ only in the
    // case of one letter. Only this binding goes through the setter and raises its counter.
    s.Property("IsMusicOn", &Progress::IsMusicOn, &Progress::SetIsMusicOn);
  }
};

// A layout of `modes` modes, each with `areas` areas of `pins` pins, numbered in order.
inline Layout MakeLayout(int modes, int areas, int pins) {
  Layout layout;
  // Areas and pins share one counter, so no id repeats within a layout. One mode with two areas of
  // two pins gives area 1 with pins 2 and 3, then area 4 with pins 5 and 6.
  int nextId = 1;
  for (int m = 0; m < modes; ++m) {
    Mode mode;
    // The remainder keeps the cast within the three tiers: mode 3 is Easy again.
    mode.tier = static_cast<Tier>(m % 3);
    mode.bonusStreak = 5 + m;
    mode.fallingTimeDots = 1.3f + 0.1f * static_cast<float>(m);
    for (int a = 0; a < areas; ++a) {
      Area area;
      area.id = nextId++;
      area.name = "Area " + std::to_string(area.id);
      area.IsUnlock = a == 0;
      for (int p = 0; p < pins; ++p) {
        Pin pin;
        pin.id = nextId++;
        // Ids must stay below about 2.1 million, or this product overflows an int.
        pin.BestScore = pin.id * 1000;
        pin.BestHitRate = 0.1f * static_cast<float>(p + 1);
        pin.IsUnlock = p == 0;
        pin.Title = "Pin " + std::to_string(pin.id);
        area.Pins.push_back(pin);
      }
      // The area is moved only once its pins are complete, as it is left without them afterwards.
      mode.Areas.push_back(std::move(area));
    }
    layout.modes.push_back(std::move(mode));
  }
  return layout;
}

}  // namespace Sample
