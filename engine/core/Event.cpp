/*
 * Keeps handlers in the order they were added and raises them from a copy of the list, so a
 * handler may add or remove others meanwhile.
 */
#include "engine/core/Event.h"

#include <algorithm>

namespace engine {

void Event::addHandler(const void* owner, std::string key, std::function<void()> fn,
                       std::shared_ptr<Liveness> life) {
  auto h = std::make_shared<Handler>();
  h->owner = owner;
  h->key = std::move(key);
  h->fn = std::move(fn);
  h->life = std::move(life);
  handlers_.push_back(std::move(h));
}

void Event::removeHandler(const void* owner, const std::string& key) {
  // Removes one registration (the latest), as a delegate's -= would.
  for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
    if ((*it)->owner == owner && (*it)->key == key) {
      (*it)->removed = true;
      // A reverse iterator's base() lies one element further on, hence the next() to reach this
      // same handler.
      handlers_.erase(std::next(it).base());
      return;
    }
  }
}

void Event::removeAll(const void* owner) {
  // A running raise() shares these Handler objects through its snapshot and learns of the removal
  // only from this flag.
  for (auto& h : handlers_)
    if (h->owner == owner) h->removed = true;
  std::erase_if(handlers_, [owner](const auto& h) { return h->owner == owner; });
}

size_t Event::size() const { return handlers_.size(); }

void Event::raise() {
  if (handlers_.empty()) return;
  auto snapshot = handlers_;
  for (auto& h : snapshot) {
    if (h->removed) continue;
    if (h->life && !h->life->alive) continue;
    h->fn();
  }
}

}  // namespace engine
