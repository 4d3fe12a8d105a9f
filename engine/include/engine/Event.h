// Observer lists: handlers are raised in subscription order; adding or removing during a raise is
// safe (a handler added during a raise waits for the next one, a removed one is not called again).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// What Add returns and Remove takes back. A default subscription refers to nothing, and a
// subscription reads as none once its event is gone (destroyed with the object that owned it),
// so that a subscriber can tell whether there is still an event to leave.
struct Subscription {
  std::uint64_t id = 0;
  std::weak_ptr<const void> event;
  explicit operator bool() const { return id != 0 && !event.expired(); }
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Subscription Add(Handler handler) {
    if (!life_) life_ = std::make_shared<char>();
    Subscription s{NextId(), life_};
    entries_.push_back(std::make_unique<Entry>(Entry{s.id, std::move(handler)}));
    return s;
  }

  // Takes a subscription back; unknown or already removed subscriptions are ignored.
  void Remove(Subscription& s) {
    if (!s) return;
    for (auto& e : entries_) {
      if (e->id == s.id) {
        e->id = 0;
        hasDead_ = true;
        break;
      }
    }
    s = {};
    Compact();
  }

  void Invoke(Args... args) {
    ++raising_;
    const size_t count = entries_.size();  // handlers added during the raise wait
    for (size_t i = 0; i < count; ++i) {
      // Entries live on the heap, so a handler that subscribes (growing the vector) or
      // unsubscribes (only marking) never moves the one being called.
      Entry* e = entries_[i].get();
      if (e->id != 0) e->handler(args...);
    }
    --raising_;
    Compact();
  }

  void Clear() {
    for (auto& e : entries_) e->id = 0;
    hasDead_ = true;
    Compact();
  }

  size_t Count() const {
    size_t n = 0;
    for (const auto& e : entries_) n += e->id != 0;
    return n;
  }

 private:
  struct Entry {
    std::uint64_t id;
    Handler handler;
  };

  static std::uint64_t NextId() {
    static std::uint64_t next = 0;
    return ++next;
  }

  void Compact() {
    if (raising_ > 0 || !hasDead_) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->id == 0; });
    hasDead_ = false;
  }

  std::vector<std::unique_ptr<Entry>> entries_;
  // Made on the first Add, so that an event nobody follows costs nothing; the subscriptions
  // watch it.
  std::shared_ptr<const char> life_;
  int raising_ = 0;
  bool hasDead_ = false;
};

}  // namespace Engine
