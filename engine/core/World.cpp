/*
 * Owns the game objects and scenes and drives them through one frame at a time. Behaviours are
 * called from per-hook lists, while starts, invokes, routines and destruction go through queues
 * that frame empties in a fixed order. Callbacks may create, stop or destroy things while those
 * lists are being walked, so removed entries are usually emptied first and the lists closed up
 * later. Destruction is only requested by destroy; processDestroys carries it out after the game's
 * callbacks. Copies are built unborn and brought to life once they are complete.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace engine {

// A delayed call. The target is a weak handle, so the call lapses if the behaviour dies first.
struct World::Invoke {
  Ref<Behaviour> target;
  std::string name;
  std::function<void()> call;
  double due;
  // Unique number that identifies the entry while the list changes and orders calls due at the
  // same time.
  uint64_t seq;
};

// A started routine. The slot owns the coroutine handle; an empty handle marks a finished slot
// that waits to be erased.
struct World::RoutineSlot {
  Ref<Behaviour> owner;
  Routine::Handle handle;
  uint64_t id;
  // Set when a routine is stopped while it is running; whoever resumed it destroys the coroutine
  // afterwards.
  bool stop = false;
};

struct World::System {
  int id;
  Phase phase;
  std::function<void()> fn;
};

namespace {
World* currentWorld = nullptr;
// Id of the routine being resumed, 0 when there is none. stopRoutine uses it to avoid destroying a
// coroutine from inside itself.
uint64_t runningRoutine = 0;

// Runs a frame hook over a list that may change while it runs: slots added meanwhile wait for
// the next frame, slots removed meanwhile are null and skipped.
template <class F>
void dispatch(std::vector<Behaviour*>& items, F&& call) {
  const size_t n = items.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = items[i];
    if (b && b->started()) call(*b);
  }
}
}  // namespace

namespace detail {
// The clocks the awaiters in Routine.h read. runInvokesAndRoutines compares against the same ones,
// so the scaled wait follows the frame clock even when it begins inside fixedUpdate.
double scaledNow() { return Time::timeAsDouble(); }
double realNow() { return Time::unscaledTimeAsDouble(); }
int64_t frameNow() { return Time::frameCount(); }
}  // namespace detail

// Returns the scene's parentless objects in the order of objects_, leaving out those about to be
// destroyed. Without a current world the list is empty.
std::vector<GameObject*> Scene::rootObjects() const {
  std::vector<GameObject*> out;
  if (!World::current()) return out;
  for (auto& o : World::current()->objects())
    if (o && o->scene() == this && !o->transform().parent() && !o->destroyPending())
      out.push_back(o.get());
  return out;
}

World::World() {
  assert(!currentWorld && "one world at a time");
  currentWorld = this;
  Time::reset();
  auto kept = std::make_unique<Scene>();
  kept->name = "DontDestroyOnLoad";
  kept->isLoaded = true;
  kept->keptAcrossLoads = true;
  keptScene_ = kept.get();
  scenes_.push_back(std::move(kept));
  // Gives the world an active scene from the start, since makeObject puts parentless objects into
  // activeScene_.
  beginScene("Untitled", -1, "");
}

World::~World() {
  // Set before any teardown callback runs, so that the flag already holds while objects go down.
  quitting_ = true;
  for (auto& o : objects_)
    if (o && !o->transform().parent()) pendingDestroy_.push_back(Ref<GameObject>(o.get()));
  // Runs the normal destroy callbacks while the world is still current; currentWorld is cleared
  // only after the objects and remaining routines are gone.
  processDestroys();
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  invokes_.clear();
  objects_.clear();
  currentWorld = nullptr;
}

World& World::get() {
  assert(currentWorld && "no world");
  return *currentWorld;
}
World* World::current() { return currentWorld; }

// ---------------------------------------------------------------- objects

void World::registerObject(GameObject& obj) {
  obj.worldIndex_ = static_cast<int>(objects_.size());
  objects_.emplace_back(&obj);
}

// Shared by createObject and createUnborn. A child takes its parent's scene, others the active
// one. With live false the last step is left out, and bringToLife does it later.
GameObject& World::makeObject(std::string name, Transform* parent, std::unique_ptr<Transform> t,
                              bool live) {
  auto* obj = new GameObject(std::move(name), std::move(t));
  registerObject(*obj);
  obj->scene_ = parent ? parent->gameObject().scene_ : activeScene_;
  if (parent) obj->transform().setParent(parent, false);
  if (live) {
    // Set only after parenting, so activity is worked out with the final parent.
    obj->live_ = true;
    obj->updateActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy() : true);
  }
  return *obj;
}

GameObject& World::createObject(std::string name, Transform* parent, std::unique_ptr<Transform> t) {
  return makeObject(std::move(name), parent, std::move(t), true);
}

GameObject& World::createUnborn(std::string name, Transform* parent, std::unique_ptr<Transform> t) {
  return makeObject(std::move(name), parent, std::move(t), false);
}

// A template is not registered in objects_: the caller owns it, the find methods do not see it,
// and destroy refuses it.
std::unique_ptr<GameObject> World::createTemplate(std::string name, std::unique_ptr<Transform> t) {
  auto obj = std::make_unique<GameObject>(std::move(name), std::move(t));
  obj->template_ = true;
  return obj;
}

void World::setLifecycleLive(GameObject& root, bool live) {
  root.live_ = live;
  for (auto* c : root.transform().children()) setLifecycleLive(c->gameObject(), live);
}

// Marks the whole tree live before activating any of it, so callbacks that run during activation
// find the children live too. The root starts from inactive, and the update then applies the
// parent's state.
void World::bringToLife(GameObject& root) {
  setLifecycleLive(root, true);
  Transform* p = root.transform().parent();
  bool parentActive = p ? p->gameObject().activeInHierarchy() : true;
  root.activeInHierarchy_ = false;
  root.updateActiveInHierarchy(parentActive);
}

namespace {
// Points references into the copied tree at the copy; leaves the rest.
class RemapFields final : public ReferenceFields {
 public:
  explicit RemapFields(const std::unordered_map<const Object*, Object*>& map) : map_(map) {}
  void reference(std::string_view, RefField& r, bool) override {
    // A reference to something outside the copied tree is not in the map and keeps pointing at the
    // original target.
    if (Object* o = r.get()) {
      auto it = map_.find(o);
      if (it != map_.end()) r.set(it->second);
    }
  }

 private:
  const std::unordered_map<const Object*, Object*>& map_;
};
}  // namespace

// Copies in two passes. The first clones objects, transforms and components and records original
// to copy; the second redirects references. One pass would not do: a component on the root may
// refer to a child that has not been copied yet. The result is registered but not live, so callers
// can place it before bringToLife.
GameObject& World::cloneUnborn(const GameObject& original, Transform* parent) {
  std::unordered_map<const Object*, Object*> map;
  std::vector<Component*> copies;
  std::function<GameObject&(const GameObject&, Transform*)> copyTree =
      [&](const GameObject& src, Transform* into) -> GameObject& {
    std::unique_ptr<Transform> t(static_cast<Transform*>(src.transform().clone().release()));
    GameObject& dst = makeObject(src.name, into, std::move(t), false);
    dst.tag = src.tag;
    dst.layer = src.layer;
    dst.activeSelf_ = src.activeSelf_;
    map[&src] = &dst;
    map[&src.transform()] = &dst.transform();
    // Starts at 1 because the transform was already cloned above.
    for (size_t i = 1; i < src.components_.size(); ++i) {
      const Component& c = *src.components_[i];
      if (c.destroyed_) continue;
      Component& copy = dst.attach(c.clone());
      map[&c] = &copy;
      copies.push_back(&copy);
    }
    for (auto* child : src.transform().children())
      if (!child->gameObject().destroyPending_) copyTree(child->gameObject(), &dst.transform());
    return dst;
  };
  GameObject& root = copyTree(original, parent);
  RemapFields remap(map);
  for (auto* c : copies) c->describe(remap);
  return root;
}

GameObject& World::instantiate(const GameObject& original, Transform* parent,
                               bool worldPositionStays) {
  GameObject& copy = cloneUnborn(original, nullptr);
  copy.name = original.name + "(Clone)";
  if (parent) {
    if (worldPositionStays) {
      // Set while the copy has no parent, so these are plain world values, which setParent then
      // preserves. With worldPositionStays false the copied local pose is reused under the new
      // parent.
      copy.transform().setPosition(original.transform().position());
      copy.transform().setRotation(original.transform().rotation());
    }
    copy.transform().setParent(parent, worldPositionStays);
    copy.scene_ = parent->gameObject().scene_;
  }
  bringToLife(copy);
  return copy;
}

GameObject& World::instantiate(const GameObject& original, const vec3& position,
                               const quat& rotation, Transform* parent) {
  GameObject& copy = cloneUnborn(original, nullptr);
  copy.name = original.name + "(Clone)";
  if (parent) {
    copy.transform().setParent(parent, false);
    copy.scene_ = parent->gameObject().scene_;
  }
  // Set after parenting, because position and rotation are world values and the setters convert
  // them to the parent's space.
  copy.transform().setPosition(position);
  copy.transform().setRotation(rotation);
  // Last on purpose: activation callbacks see the final name, parent and pose.
  bringToLife(copy);
  return copy;
}

void World::destroy(GameObject& obj, float delay) {
  if (obj.isTemplate()) {
    log::error("Destroying a template object is not allowed: " + obj.name);
    return;
  }
  // The due time is on the scaled clock, so the delay stands still while the time scale is 0. The
  // object is not marked pending until the delay has run out.
  if (delay > 0) {
    delayedDestroy_.push_back(
        {Ref<Object>(static_cast<Object*>(&obj)), Time::timeAsDouble() + delay});
    return;
  }
  // A second request in the same frame adds nothing to the queue.
  if (obj.destroyPending_) return;
  obj.destroyPending_ = true;
  pendingDestroy_.push_back(Ref<GameObject>(&obj));
}

void World::destroy(Component& c, float delay) {
  if (&c == &c.gameObject().transform()) {
    log::error("A Transform cannot be destroyed on its own: " + c.gameObject().name);
    return;
  }
  if (delay > 0) {
    delayedDestroy_.push_back(
        {Ref<Object>(static_cast<Object*>(&c)), Time::timeAsDouble() + delay});
    return;
  }
  c.destroyPending_ = true;
  // Duplicates are harmless here: after the first one the handle is dead, and processDestroys
  // skips it.
  pendingComponentDestroy_.push_back(Ref<Component>(&c));
}

// Moves the whole tree from its root, whichever member was passed. unloadActiveScene picks roots
// by scene, so the tree then outlives the load.
void World::dontDestroyOnLoad(GameObject& obj) {
  Transform* root = obj.transform().root();
  std::function<void(Transform&)> move = [&](Transform& t) {
    t.gameObject().scene_ = keptScene_;
    for (auto* c : t.children()) move(*c);
  };
  move(*root);
}

// Walks the objects in list order and returns the first match; inactive objects and those about to
// be destroyed are not found.
GameObject* World::find(std::string_view name) const {
  for (auto& o : objects_)
    if (o && o->activeInHierarchy() && !o->destroyPending_ && o->name == name) return o.get();
  return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o && o->activeInHierarchy() && !o->destroyPending_ && o->tag == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::findObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o && o->activeInHierarchy() && !o->destroyPending_ && o->tag == tag) out.push_back(o.get());
  return out;
}

// Unlike find, this also sees inactive objects. "/UI/Menu/Button" looks for a root "UI" and then
// "Menu/Button" below it.
GameObject* World::findByPath(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest =
      slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (auto& o : objects_) {
    if (!o || o->destroyPending_ || o->transform().parent() || o->name != first) continue;
    if (rest.empty()) return o.get();
    // If this root lacks the rest of the path, the search goes on, as another root may have the
    // same name.
    if (Transform* t = o->transform().find(rest)) return &t->gameObject();
  }
  return nullptr;
}

// ---------------------------------------------------------------- lifecycle plumbing

void World::awakeComponent(Component& c) {
  // Awake happens once in a component's life, however often it is activated later.
  if (c.awoken_) return;
  c.awoken_ = true;
  c.engineAwake();
}

void World::activateComponent(Component& c) {
  c.active_ = true;
  c.engineActivate();
}

void World::deactivateComponent(Component& c) {
  c.active_ = false;
  c.engineDeactivate();
}

// Bit k of the type's mask stands for list k: 0 update, 1 lateUpdate, 2 fixedUpdate, 3 onGui, 4
// quit, 5 focus. A behaviour already in a list is not added twice.
void World::hookAdd(Behaviour& b) {
  uint32_t mask = b.type().hooks;
  for (int k = 0; k < kHookListCount; ++k) {
    if (!(mask & (1u << k)) || b.hookIndex_[k] >= 0) continue;
    b.hookIndex_[k] = static_cast<int>(hooks_[k].items.size());
    hooks_[k].items.push_back(&b);
  }
}

void World::hookRemove(Behaviour& b) {
  for (int k = 0; k < kHookListCount; ++k) {
    int i = b.hookIndex_[k];
    if (i < 0) continue;
    auto& items = hooks_[k].items;
    if (static_cast<size_t>(i) < items.size() && items[i] == &b) {
      // Emptied rather than erased: a dispatch may be walking this list, and erasing would shift
      // later behaviours under it. compact closes the hole.
      items[i] = nullptr;
      ++hooks_[k].holes;
    }
    b.hookIndex_[k] = -1;
  }
}

void World::queueStart(Behaviour& b) {
  b.startQueued_ = true;
  startQueue_.push_back(Ref<Behaviour>(&b));
}

// Closes the holes in the hook lists and, less often, in objects_, keeping the order. It moves
// entries and rewrites their stored indices, so it must not run while one of these lists is being
// walked; frame calls it after the dispatches.
void World::compact() {
  for (auto& list : hooks_) {
    if (list.holes == 0) continue;
    size_t w = 0;
    for (size_t r = 0; r < list.items.size(); ++r) {
      Behaviour* b = list.items[r];
      if (!b) continue;
      int k = static_cast<int>(&list - hooks_);
      b->hookIndex_[k] = static_cast<int>(w);
      list.items[w++] = b;
    }
    list.items.resize(w);
    list.holes = 0;
  }
  // Objects are packed only when more than 64 slots are empty and they make up over a quarter of
  // the list: 65 holes in 259 slots qualify, 65 in 260 do not.
  if (objectHoles_ > 64 && objectHoles_ * 4 > objects_.size()) {
    size_t w = 0;
    for (size_t r = 0; r < objects_.size(); ++r) {
      if (!objects_[r]) continue;
      objects_[r]->worldIndex_ = static_cast<int>(w);
      if (w != r) objects_[w] = std::move(objects_[r]);
      ++w;
    }
    objects_.resize(w);
    objectHoles_ = 0;
  }
}

// ---------------------------------------------------------------- destruction

void World::destroyNow(GameObject& obj) {
  if (obj.destroyedForGood_) return;
  obj.destroyedForGood_ = true;
  obj.destroyPending_ = true;
  // By index: a behaviour may add to the object while it hears of its end.
  for (size_t k = 0; k < obj.components_.size(); ++k) {
    Component& c = *obj.components_[k];
    // Components that never awoke get neither this call nor engineDestroy.
    if (c.awoken_ && !c.destroyed_) c.engineBeforeDestroy();
  }
  // Read after them, so a child they let go stays.
  auto children = obj.transform().children();
  for (auto* c : children) destroyNow(c->gameObject());
  for (auto& c : obj.components_)
    if (c->active_) deactivateComponent(*c);
  for (auto& c : obj.components_)
    if (c->awoken_ && !c->destroyed_) c->engineDestroy();
  for (auto& c : obj.components_) c->destroyed_ = true;
  // Stopped here because a routine's owner is still a valid pointer; the memory is released only
  // at burial.
  stopRoutinesOfObject(obj);
  obj.activeInHierarchy_ = false;
}

void World::destroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  if (c.active_) deactivateComponent(c);
  if (c.awoken_) c.engineDestroy();
  c.destroyed_ = true;
  c.markDead();
  auto& list = c.gameObject_->components_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == &c) {
      // Moved to a graveyard instead of deleted, so pointers held by callers stay valid until
      // processDestroys ends.
      componentGraveyard_.push_back(std::move(*it));
      list.erase(it);
      break;
    }
  }
}

// Turns due delays into ordinary requests, then works through the requests. The loop repeats
// because destroy callbacks may ask for more destruction, which is then finished in the same call.
void World::processDestroys() {
  double now = Time::timeAsDouble();
  if (!delayedDestroy_.empty()) {
    // Earliest delay wins: due entries fire, the rest wait.
    std::vector<DelayedDestroy> keep;
    for (auto& d : delayedDestroy_) {
      // The target died some other way before its delay ran out, so the entry is dropped.
      if (!d.target.alive()) continue;
      if (d.due <= now) {
        Object* o = d.target.get();
        if (auto* go = dynamic_cast<GameObject*>(o))
          destroy(*go);
        else if (auto* c = dynamic_cast<Component*>(o))
          destroy(*c);
      } else {
        keep.push_back(std::move(d));
      }
    }
    delayedDestroy_.swap(keep);
  }
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    auto components = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (auto& c : components)
      if (c.alive() && !c->gameObject().destroyedForGood_) destroyComponentNow(*c);
    auto objects = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    std::vector<GameObject*> roots;
    for (auto& r : objects) {
      // A child whose parent came earlier in the queue has already gone down with it and is
      // skipped.
      if (!r.alive() || r->destroyedForGood_) continue;
      roots.push_back(r.get());
      destroyNow(*r);
    }
    // Everything destroyed above dies together, after all of its callbacks ran.
    std::vector<std::unique_ptr<GameObject>> graveyard;
    std::function<void(GameObject&)> bury = [&](GameObject& o) {
      // A copy, because each buried child erases itself from this transform's list.
      auto children = o.transform().children();
      for (auto* c : children) bury(c->gameObject());
      if (Transform* p = o.transform().parent()) std::erase(p->children_, &o.transform());
      o.transform().parent_ = nullptr;
      for (auto& c : o.components_) c->markDead();
      o.markDead();
      // Checks that the slot really holds this object before taking it. Moving it out leaves a
      // null slot, which walks over objects_ test for, and adds to the hole count.
      if (o.worldIndex_ >= 0 && static_cast<size_t>(o.worldIndex_) < objects_.size() &&
          objects_[o.worldIndex_].get() == &o) {
        graveyard.push_back(std::move(objects_[o.worldIndex_]));
        ++objectHoles_;
      }
    };
    for (auto* r : roots) bury(*r);
    // Memory is freed only now, when all the trees are unlinked and their handles dead.
    graveyard.clear();
  }
  componentGraveyard_.clear();
  // Slots emptied by stopRoutine are erased here, outside the loops that step through routines_.
  std::erase_if(routines_, [](const RoutineSlot& s) { return !s.handle; });
}

// ---------------------------------------------------------------- scenes

Scene& World::beginScene(std::string name, int buildIndex, std::string path) {
  // Unloaded scenes are freed only when the next one begins, so activeScene_ and objects' scene
  // pointers stay valid during the unload callbacks.
  std::erase_if(scenes_, [this](const std::unique_ptr<Scene>& s) {
    return s.get() != keptScene_ && !s->isLoaded;
  });
  auto s = std::make_unique<Scene>();
  s->name = std::move(name);
  s->buildIndex = buildIndex;
  s->path = std::move(path);
  s->isLoaded = true;
  activeScene_ = s.get();
  scenes_.push_back(std::move(s));
  return *activeScene_;
}

void World::unloadActiveScene() {
  Scene* scene = activeScene_;
  scene->isLoaded = false;
  for (auto& o : objects_)
    if (o && o->scene_ == scene && !o->transform().parent()) {
      o->destroyPending_ = true;
      pendingDestroy_.push_back(Ref<GameObject>(o.get()));
    }
  processDestroys();
  // Delayed work aimed at the old scene's objects lapses with them (Refs die).
}

// ---------------------------------------------------------------- invokes and routines

void World::scheduleInvoke(Behaviour& target, std::string name, std::function<void()> call,
                           float seconds) {
  // A negative delay counts as 0.
  invokes_.push_back({Ref<Behaviour>(&target), std::move(name), std::move(call),
                      Time::timeAsDouble() + std::max(0.0f, seconds), ++invokeSeq_});
}

bool World::isInvoking(const Behaviour& target, std::string_view name) const {
  // An empty name matches any call on the target, here and in cancelInvokes.
  for (auto& i : invokes_)
    if (i.target.raw() == &target && i.target.alive() && (name.empty() || i.name == name))
      return true;
  return false;
}

void World::cancelInvokes(const Behaviour& target, std::string_view name) {
  std::erase_if(invokes_, [&](const Invoke& i) {
    return i.target.raw() == &target && (name.empty() || i.name == name);
  });
}

// Takes over the coroutine and runs it up to its first wait before returning. Returns 0 if the
// routine is empty or the owner inactive, otherwise its id, even when the routine has already
// finished.
uint64_t World::startRoutine(Behaviour& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return 0;
  if (!owner.gameObject().activeInHierarchy()) {
    h.destroy();
    log::warning("A routine could not be started because " + owner.gameObject().name +
                 " is inactive");
    return 0;
  }
  uint64_t id = ++routineSeq_;
  routines_.push_back({Ref<Behaviour>(&owner), h, id});
  // Remembered because a routine may start another one; the outer routine counts as running again
  // afterwards.
  uint64_t outer = runningRoutine;
  runningRoutine = id;
  h.resume();
  runningRoutine = outer;
  for (auto& s : routines_) {
    // Looked up again by id, since the routine may have started others and made the vector
    // reallocate.
    if (s.id != id) continue;
    if (s.stop || h.done()) {
      h.destroy();
      s.handle = {};
    }
    break;
  }
  return id;
}

void World::stopRoutine(uint64_t id) {
  for (auto& s : routines_) {
    if (s.id != id || !s.handle) continue;
    s.stop = true;
    // A coroutine must be suspended to be destroyed, so the running one is only marked. Others are
    // destroyed at once, and the empty slot stays in place for loops that are walking the list.
    if (runningRoutine != id) {
      s.handle.destroy();
      s.handle = {};
    }
  }
}

void World::stopRoutines(const Behaviour& owner) {
  for (auto& s : routines_)
    if (s.handle && s.owner.raw() == &owner) stopRoutine(s.id);
}

void World::stopRoutinesOfObject(const GameObject& obj) {
  for (auto& s : routines_)
    if (s.handle && s.owner.raw() && &s.owner.raw()->gameObject() == &obj) stopRoutine(s.id);
}

size_t World::routineCount() const {
  size_t n = 0;
  for (auto& s : routines_) n += s.handle ? 1 : 0;
  return n;
}

void World::runInvokesAndRoutines() {
  double now = Time::timeAsDouble();
  if (!invokes_.empty()) {
    // Collects due times and numbers first, so calls scheduled during this pass wait for the next
    // one. Sorting puts earlier times first and, at equal times, the earlier scheduled: (1.0, 5),
    // (0.5, 9), (1.0, 3) run as 9, 3, 5.
    std::vector<std::pair<double, uint64_t>> due;
    for (auto& i : invokes_)
      if (i.due <= now) due.emplace_back(i.due, i.seq);
    std::sort(due.begin(), due.end());
    for (auto& [when, seq] : due) {
      auto it = std::find_if(invokes_.begin(), invokes_.end(),
                             [s = seq](const Invoke& i) { return i.seq == s; });
      if (it == invokes_.end()) continue;  // cancelled by an earlier call
      Invoke inv = std::move(*it);
      // Taken out before it is called, because the call may schedule or cancel others and change
      // the vector.
      invokes_.erase(it);
      if (inv.target.alive() && !inv.target->gameObject().destroyedForGood_) inv.call();
    }
  }
  // Routines started during this pass are added beyond n and get their first check here in the
  // next frame.
  const size_t n = routines_.size();
  int64_t frame = Time::frameCount();
  double real = Time::unscaledTimeAsDouble();
  for (size_t i = 0; i < n; ++i) {
    if (!routines_[i].handle) continue;
    Routine::Handle h = routines_[i].handle;
    uint64_t id = routines_[i].id;
    const Ref<Behaviour>& owner = routines_[i].owner;
    // Deactivating the owner ends the routine for good; it does not resume when the owner is
    // active again.
    if (!owner.alive() || !owner->gameObject().activeInHierarchy()) {
      h.destroy();
      routines_[i].handle = {};
      continue;
    }
    const RoutineWait& w = h.promise().wait;
    bool ready = false;
    switch (w.kind) {
      case RoutineWait::None:
        ready = true;
        break;
      case RoutineWait::Frame:
        // A wait begun in frame 10 ends in frame 11, even if this check is reached again within
        // frame 10.
        ready = frame > w.afterFrame;
        break;
      case RoutineWait::ScaledSeconds:
        ready = now >= w.until;
        break;
      case RoutineWait::RealSeconds:
        ready = real >= w.until;
        break;
      case RoutineWait::Until:
        // The frame test comes first, so the predicate is not asked in the frame the wait began.
        // An empty predicate counts as true.
        ready = frame > w.afterFrame && (!w.predicate || w.predicate());
        break;
    }
    if (!ready) continue;
    runningRoutine = id;
    h.resume();
    runningRoutine = 0;
    // The vector may have grown while the routine ran: look the slot up again.
    RoutineSlot& slot = routines_[i];
    if (slot.handle && (slot.stop || h.done())) {
      h.destroy();
      slot.handle = {};
    }
  }
  std::erase_if(routines_, [](const RoutineSlot& s) { return !s.handle; });
}

// ---------------------------------------------------------------- frame

int World::addSystem(Phase phase, std::function<void()> fn) {
  systems_.push_back({++systemSeq_, phase, std::move(fn)});
  return systemSeq_;
}

void World::removeSystem(int id) {
  std::erase_if(systems_, [id](const System& s) { return s.id == id; });
}

void World::runSystems(Phase phase) {
  // By index and with the size read each time, as a system may add others while it runs. Systems
  // of one phase run in the order they were added.
  for (size_t i = 0; i < systems_.size(); ++i)
    if (systems_[i].phase == phase) {
      auto fn = systems_[i].fn;  // a system may remove itself
      fn();
    }
}

void World::runStarts() {
  if (startQueue_.empty()) return;
  // Behaviours queued by a start() land in the fresh queue and wait for the next runStarts.
  auto queue = std::move(startQueue_);
  startQueue_.clear();
  for (auto& ref : queue) {
    // A behaviour destroyed before its first frame is gone from the queue's point of view.
    Behaviour* b = ref.get();
    if (!b || b->destroyed_) continue;
    b->startQueued_ = false;
    // One that is inactive by now leaves the queue unstarted, with startQueued_ cleared.
    if (b->isActiveAndEnabled() && !b->started_) {
      b->started_ = true;
      b->start();
    }
  }
}

// Advances the fixed clock in whole steps and carries the rest over: with a step of 0.02, a frame
// of 0.05 runs two steps and leaves about 0.01 for the next frame.
void World::runFixedSteps() {
  fixedAccumulator_ += Time::s.deltaTime;
  const double step = Time::s.fixedDeltaTime;
  // The small tolerance keeps rounding from delaying a step that is due, and a step of 0 or less
  // runs nothing instead of looping forever.
  while (step > 0 && fixedAccumulator_ + 1e-9 >= step) {
    fixedAccumulator_ -= step;
    Time::s.fixedTime += step;
    // While this is set, Time::deltaTime() and Time::time() report the fixed step and clock, also
    // to starts and physics systems.
    Time::s.inFixed = true;
    dispatch(hooks_[2].items, [](Behaviour& b) { b.fixedUpdate(); });
    // A shot a turret fires in its fixedUpdate meets the physics in this very step; it has
    // started by then, like every other newcomer.
    runStarts();
    runSystems(Phase::PhysicsStep);
    Time::s.inFixed = false;
  }
}

// Runs one frame: clocks, platform events, posted work, game callbacks, drawing, and finally
// destruction and clean-up. Objects destroyed during the callbacks therefore stay in memory until
// all of them have run.
void World::frame(float unscaledDt) {
  // A long stall is cut to the maximum: at the default, 0.5 seconds count as a third. This also
  // bounds the number of fixed steps that follow.
  float dt = std::clamp(unscaledDt, 0.0f, Time::s.maximumDeltaTime);
  // A platform screen over the game (a full-screen ad) pauses it as the phone's would: the
  // frame keeps its platform side (events, delivered answers, drawing, sound) and nothing of
  // the game runs, its scaled clock standing still.
  const bool paused = pausedByPlatform_ && pausedByPlatform_();
  Time::s.frameCount += 1;
  Time::s.unscaledDeltaTime = dt;
  // The unscaled clock runs on during a platform pause, so a realtime wait may be over as soon as
  // the game resumes.
  Time::s.unscaledTime += dt;
  Time::s.deltaTime = paused ? 0 : dt * Time::s.timeScale;
  Time::s.time += Time::s.deltaTime;

  runSystems(Phase::PlatformEvents);
  mainThread::drain();
  if (!paused) {
    // Newcomers start before anything else of theirs runs, physics contacts included; a
    // second pass catches those enabled during the fixed steps.
    runStarts();
    runFixedSteps();
    runStarts();
    dispatch(hooks_[0].items, [](Behaviour& b) { b.update(); });
    // Between update and lateUpdate, so lateUpdate sees what invokes and routines changed in this
    // frame.
    runInvokesAndRoutines();
    dispatch(hooks_[1].items, [](Behaviour& b) { b.lateUpdate(); });
  }
  runSystems(Phase::Render);
  if (!paused) {
    // onGui is called twice per frame, so code there must not take one call for one frame.
    dispatch(hooks_[3].items, [](Behaviour& b) { b.onGui(); });
    dispatch(hooks_[3].items, [](Behaviour& b) { b.onGui(); });
  }
  runSystems(Phase::AfterGui);
  processDestroys();
  // Only after the dispatches and destruction, which both rely on stored indices.
  compact();
  runSystems(Phase::EndOfFrame);
}

void World::applicationFocus(bool focused) {
  // Goes through dispatch, so behaviours that have not started yet are not told.
  dispatch(hooks_[5].items, [focused](Behaviour& b) { b.onApplicationFocus(focused); });
}

void World::quit() {
  // A second call does nothing, so onApplicationQuit is not sent twice.
  if (quitting_) return;
  quitting_ = true;
  // Quit reaches every enabled behaviour, started or not.
  auto& items = hooks_[4].items;
  for (size_t i = 0, n = items.size(); i < n; ++i)
    if (items[i]) items[i]->onApplicationQuit();
  // Takes the roots of all scenes, the kept one included.
  for (auto& o : objects_)
    if (o && !o->transform().parent() && !o->destroyedForGood_) {
      o->destroyPending_ = true;
      pendingDestroy_.push_back(Ref<GameObject>(o.get()));
    }
  processDestroys();
}

}  // namespace engine
