#pragma once
// A list of callbacks for screen controls (a button's onClick, a slider's onValueChanged).
// Invoking walks the callbacks held when it began, so a callback may remove itself or add
// others (they take part from the next invocation). A listener added with an owner is
// skipped and dropped once that owner is destroyed.
#include <functional>
#include <memory>
#include <vector>

#include "platform/ObjectRef.h"

namespace hg {

template <class... Args>
class UIEvent {
 public:
  using Function = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Function f) { return Add(std::move(f), nullptr); }
  int AddListener(const Tracked& owner, Function f) { return Add(std::move(f), owner.Life()); }
  void RemoveListener(int id) {
    for (auto& e : entries_)
      if (e->id == id) e->removed = true;
    Compact();
  }
  void RemoveAllListeners() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }
  std::size_t ListenerCount() const {
    std::size_t n = 0;
    for (const auto& e : entries_) n += e->Live() ? 1 : 0;
    return n;
  }
  void Invoke(Args... args) {
    if (entries_.empty()) return;
    const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
    for (const auto& e : snapshot)
      if (e->Live()) e->fn(args...);
    Compact();
  }

 private:
  struct Entry {
    int id;
    Function fn;
    std::shared_ptr<LifeToken> owner;  // null: no owner
    bool hasOwner;
    bool removed = false;
    bool Live() const { return !removed && (!hasOwner || (owner && owner->alive)); }
  };
  int Add(Function f, std::shared_ptr<LifeToken> owner) {
    if (!f) return 0;
    const bool hasOwner = owner != nullptr;
    entries_.push_back(std::make_shared<Entry>(Entry{++nextId_, std::move(f), std::move(owner), hasOwner}));
    return nextId_;
  }
  void Compact() {
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return !e->Live(); });
  }
  std::vector<std::shared_ptr<Entry>> entries_;
  int nextId_ = 0;
};

}  // namespace hg
