/*
 * Runs the object tree and its component lifecycle. Step walks a flat list of components in a
 * fixed order, while creation and activation call their hooks at once. Destruction is only marked
 * and queued; FlushDestroys later runs the closing hooks, detaches the objects and frees them.
 * Hooks may change the tree while it is being walked, so the loops go by index and list slots are
 * emptied first and compacted afterwards. Each object keeps its owning and its raw child list in
 * the same order.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace hg {

// ---- Affine ----

Affine Affine::Of(const Transform& t) {
  const float r = t.rotation * kDegToRad;
  const float cs = std::cos(r), sn = std::sin(r);
  // Scale is applied first, then rotation, then translation. With rotation 90 and scale (2, 1) the
  // matrix is a=0, b=2, c=-1, d=0, so the local point (1, 0) lands at (0, 2) plus the position.
  return {cs * t.scale.x, sn * t.scale.x, -sn * t.scale.y, cs * t.scale.y, t.position.x, t.position.y};
}

Affine Affine::operator*(const Affine& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::Inverse() const {
  const float det = a * d - b * c;
  // Only the translation is undone in this case, since dividing by such a determinant would give
  // huge or infinite values.
  if (std::fabs(det) < 1e-12f) return {1, 0, 0, 1, -tx, -ty};  // a zero scale: keep it finite
  const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// ---- Component ----

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner_->GetTransform(); }
Scene& Component::GetScene() const { return owner_->GetScene(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!torn_) Refresh(false);
}

// Compares the wanted state with live_, the state last announced, so a hook runs only on a real
// change. live_ is set before the hook, so a nested SetEnabled call from inside it compares
// against the new state.
void Component::Refresh(bool stopRoutinesIfOff) {
  const bool target = enabled_ && owner_->activeInHierarchy_ && !torn_;
  if (target && !live_) {
    live_ = true;
    OnEnable();
  } else if (!target && live_) {
    live_ = false;
    OnDisable();
  }
  // Disabling just the component leaves its routines running; they stop when the object itself is
  // inactive in the hierarchy.
  if (stopRoutinesIfOff && !owner_->activeInHierarchy_) StopAllRoutines();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!routine.Valid()) return {};
  if (torn_ || !owner_->activeInHierarchy_) {
    LogWarning("routine not started: " + owner_->Path() + " is inactive or destroyed");
    return {};
  }
  Scene& scene = GetScene();
  auto state = std::make_shared<RoutineState>();
  state->top = routine.Release();
  state->leaf = state->top;
  state->owner = this;
  state->scene = &scene;
  state->suspendFrame = scene.frame_;
  // Awaiters reach the bookkeeping through this raw pointer, and a nested routine copies it from
  // its parent. The state must therefore outlive the coroutine frames.
  state->top.promise().state = state.get();
  ++routineCount_;
  // Listed and counted before the first resume, so a StopAllRoutines call from the routine's own
  // body finds it. The list shares ownership; the handle holds only a weak reference.
  scene.routines_.push_back(state);
  RoutineHandle handle{std::weak_ptr<RoutineState>(state)};
  state->Resume();
  return handle;
}

void Component::StopAllRoutines() {
  // Finish lowers routineCount_, so the scan ends as soon as the last running routine of this
  // component is stopped.
  if (routineCount_ == 0) return;
  auto& list = GetScene().routines_;
  for (std::size_t i = 0; i < list.size() && routineCount_ > 0; ++i) {
    RoutineState* s = list[i].get();
    if (s->owner == this && !s->finished) s->Finish();
  }
}

// ---- SceneObject ----

SceneObject::SceneObject(Scene& scene, SceneObject* parent, std::string name)
    : scene_(&scene), parent_(parent), name_(std::move(name)), serial_(scene.nextSerial_++) {
  activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
  // A child created under an object awaiting destruction is doomed with it, so it must read as
  // destroyed from the start.
  if (parent && parent->destroyPending_) destroyPending_ = true;
}

SceneObject::~SceneObject() {
  // Components are freed while the child objects still exist; the raw child pointers are dropped
  // before the objects they point to.
  components_.clear();
  children_.clear();
  owned_.clear();
}

std::string SceneObject::Path() const {
  if (!parent_) return name_;
  return parent_->Path() + "/" + name_;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // Descendants depend on this object only through this flag, so an unchanged flag ends the walk
  // here.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (!c.torn_) c.Refresh(true);
  }
  // Passes the member and not the local value, because a hook in the loop above may have switched
  // this object again.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(activeInHierarchy_);
}

Affine SceneObject::LocalToWorld() const {
  const Affine local = Affine::Of(transform_);
  // The product applies its right side first: local to parent space, then parent to world.
  return parent_ ? parent_->LocalToWorld() * local : local;
}

Vec2 SceneObject::WorldPosition() const {
  // The position is already in the parent's space, so this object's own scale and rotation play no
  // part.
  return parent_ ? parent_->LocalToWorld().Apply(transform_.position) : transform_.position;
}

void SceneObject::SetWorldPosition(Vec2 world) {
  transform_.position = parent_ ? parent_->LocalToWorld().Inverse().Apply(world) : world;
}

Vec2 SceneObject::WorldScale() const {
  return parent_ ? parent_->WorldScale() * transform_.scale : transform_.scale;
}

SceneObject& SceneObject::CreateChild(std::string name) {
  std::unique_ptr<SceneObject> child(new SceneObject(*scene_, this, std::move(name)));
  SceneObject& ref = *child;
  owned_.push_back(std::move(child));
  children_.push_back(&ref);
  return ref;
}

std::unique_ptr<SceneObject> SceneObject::Detach() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  const auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it == siblings.end()) return nullptr;
  const auto index = it - siblings.begin();
  // The index found in children_ is valid in owned_ because both lists keep the same order.
  // Ownership passes to the caller, and dropping the result frees the whole subtree.
  std::unique_ptr<SceneObject> self = std::move(parent_->owned_[static_cast<std::size_t>(index)]);
  parent_->owned_.erase(parent_->owned_.begin() + index);
  siblings.erase(it);
  return self;
}

bool SceneObject::IsAncestorOf(const SceneObject& other) const {
  for (const SceneObject* p = other.parent_; p; p = p->parent_)
    if (p == this) return true;
  return false;
}

void SceneObject::SetParent(SceneObject& parent, bool keepWorldPosition) {
  // The ancestor test prevents a cycle, in which an object would own itself through its
  // descendants.
  if (!parent_ || &parent == this || IsAncestorOf(parent) || parent.scene_ != scene_) {
    LogWarning("cannot move " + Path() + " under " + parent.Path());
    return;
  }
  if (&parent == parent_) return;
  // Taken before the move, while the old parent still defines it. An object at local (1, 0) under
  // a plain parent at (10, 0) is at world (11, 0); under a new one at (4, 0) it gets local (7, 0).
  const Vec2 world = WorldPosition();
  std::unique_ptr<SceneObject> self = Detach();
  parent_ = &parent;
  parent.owned_.push_back(std::move(self));
  parent.children_.push_back(this);
  if (keepWorldPosition) SetWorldPosition(world);
  if (parent.destroyPending_ && !destroyPending_) MarkSubtreePending();
  UpdateActiveInHierarchy(parent.activeInHierarchy_);
}

int SceneObject::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void SceneObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& kids = parent_->children_;
  auto& owned = parent_->owned_;
  const int last = static_cast<int>(kids.size()) - 1;
  index = std::clamp(index, 0, last);
  const int from = SiblingIndex();
  if (from == index) return;
  const auto f = static_cast<std::size_t>(from), t = static_cast<std::size_t>(index);
  // Rotating shifts the objects in between by one and keeps their order: moving index 0 to 2 turns
  // A B C D into B C A D. Both lists get the same rotation to stay parallel.
  if (f < t) {
    std::rotate(kids.begin() + f, kids.begin() + f + 1, kids.begin() + t + 1);
    std::rotate(owned.begin() + f, owned.begin() + f + 1, owned.begin() + t + 1);
  } else {
    std::rotate(kids.begin() + t, kids.begin() + f, kids.begin() + f + 1);
    std::rotate(owned.begin() + t, owned.begin() + f, owned.begin() + f + 1);
  }
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // The owner must be set before Awake, since the component reaches its transform, scene and
  // neighbours through it. Awake runs even on an inactive object; Refresh then decides on
  // OnEnable.
  c.owner_ = this;
  c.destroyPending_ = destroyPending_;
  components_.push_back(std::move(component));
  scene_->Register(c);
  c.Awake();
  if (!c.torn_) c.Refresh(false);
  return c;
}

void SceneObject::RemoveComponent(Component& component) {
  if (component.owner_ != this) {
    LogWarning("RemoveComponent: the component is not on " + Path());
    return;
  }
  scene_->MarkRemove(component);
}

SceneObject* SceneObject::Find(std::string_view childName) const {
  // Looks at direct children only and passes over those awaiting destruction, so a replacement
  // with the same name is found.
  for (SceneObject* child : children_)
    if (!child->destroyPending_ && child->name_ == childName) return child;
  return nullptr;
}

void SceneObject::Destroy() { scene_->MarkDestroy(*this); }

void SceneObject::MarkSubtreePending() {
  destroyPending_ = true;
  for (auto& c : components_) c->destroyPending_ = true;
  for (SceneObject* child : children_) child->MarkSubtreePending();
}

// ---- Scene ----

Scene::Scene() : root_(new SceneObject(*this, nullptr, "Root")) {}

Scene::~Scene() {
  // With this flag still set, Clear would leave the destruction to the end of a step.
  stepping_ = false;
  Clear();
  routines_.clear();
  root_.reset();
}

void Scene::Register(Component& c) {
  // Remembering the slot lets teardown empty it without a search.
  c.sceneIndex_ = components_.size();
  components_.push_back(&c);
}

void Scene::MarkDestroy(SceneObject& o) {
  if (&o == root_.get()) {
    LogWarning("the scene root cannot be destroyed; use Scene::Clear()");
    return;
  }
  // Queued even when already pending through an ancestor (it may have been moved out since);
  // entries for objects already torn down read as empty and are skipped.
  o.MarkSubtreePending();
  pendingDestroy_.emplace_back(&o);
}

void Scene::MarkRemove(Component& c) {
  if (c.destroyPending_ || c.torn_) return;
  c.destroyPending_ = true;
  pendingRemove_.emplace_back(&c);
}

void Scene::TearDownComponent(Component& c) {
  if (c.torn_) return;
  // Set before any hook runs, so that the closing hooks can neither start a routine nor bring the
  // component back to life through SetEnabled.
  c.torn_ = true;
  c.destroyPending_ = true;
  c.StopAllRoutines();
  if (c.live_) {
    c.live_ = false;
    c.OnDisable();
  }
  c.OnDestroy();
  c.StopAllRoutines();
  c.MarkDead();
  // The slot is emptied, not erased, so that the positions of the others hold during a walk over
  // the list.
  components_[c.sceneIndex_] = nullptr;
  compactComponents_ = true;
}

void Scene::NotifyDestroy(SceneObject& o) {
  // An object's own components are told before those of its children, and all of it happens before
  // anything in this subtree is freed.
  for (std::size_t i = 0; i < o.components_.size(); ++i) TearDownComponent(*o.components_[i]);
  for (std::size_t i = 0; i < o.children_.size(); ++i) NotifyDestroy(*o.children_[i]);
  o.MarkDead();
}

void Scene::FlushDestroys() {
  // Closing hooks may queue more work. Entries added to the list being walked are handled in the
  // same pass, others in a further round; the limit stops hooks that keep creating and destroying
  // from looping through rounds forever.
  for (int round = 0; round < 1000 && (!pendingRemove_.empty() || !pendingDestroy_.empty()); ++round) {
    for (std::size_t i = 0; i < pendingRemove_.size(); ++i) {
      Component* c = pendingRemove_[i].Get();
      if (!c || c->torn_) continue;
      TearDownComponent(*c);
      auto& list = c->owner_->components_;
      const auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
      if (it != list.end()) list.erase(it);  // frees it
    }
    pendingRemove_.clear();
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
      SceneObject* o = pendingDestroy_[i].Get();
      if (!o) continue;
      NotifyDestroy(*o);
      std::unique_ptr<SceneObject> self = o->Detach();  // freed here with its subtree
    }
    pendingDestroy_.clear();
  }
  if (compactComponents_) {
    compactComponents_ = false;
    std::erase(components_, nullptr);
    // Erasing the empty slots moves the later entries, so each remembered slot must be renewed
    // before the next teardown uses it.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->sceneIndex_ = i;
  }
}

void Scene::Step(float dt) {
  if (stepping_) {
    LogError("Scene::Step called from inside a frame step; ignored");
    return;
  }
  if (!(dt >= 0)) dt = 0;  // negative or NaN frame times count as zero
  stepping_ = true;
  ++frame_;
  time_ += dt;

  // The size is fixed before the pass, so components added by a Start hook wait for the next step.
  std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && !c->started_ && c->live_ && !c->destroyPending_) {
      c->started_ = true;
      c->Start();
    }
  }
  // Counted again, but a component added during the Start pass is still skipped, because its
  // started_ is false.
  n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->live_ && !c->destroyPending_) c->Update(dt);
  }
  RunRoutines();
  n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->live_ && !c->destroyPending_) c->LateUpdate(dt);
  }
  FlushDestroys();
  stepping_ = false;
}

void Scene::RunRoutines() {
  // Routines started by a resumed one are reached by this loop too, but they are not ready: their
  // suspendFrame equals the current frame.
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    RoutineState* s = routines_[i].get();
    // finished is tested first because the owner of a finished routine may already be freed;
    // teardown ends a component's routines before that.
    if (s->finished || s->owner->destroyPending_) continue;
    if (s->Ready(frame_, time_)) s->Resume();
  }
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->finished; });
}

void Scene::Clear() {
  // The root object itself stays; only its components and children go. Marking leaves both lists
  // unchanged, so iterating over them directly works.
  for (auto& c : root_->components_) MarkRemove(*c);
  for (SceneObject* child : root_->children_) MarkDestroy(*child);
  if (stepping_) return;
  if (notifying_ > 0) {
    clearAfterNotice_ = true;  // the components being notified stay until the notice is over
    return;
  }
  FlushDestroys();
}

void Scene::EndNotice() {
  // Notices can nest, so only the end of the outermost one carries out the clear. Inside a frame
  // step the queues are left to that step's own flush.
  if (--notifying_ > 0 || !clearAfterNotice_) return;
  clearAfterNotice_ = false;
  if (!stepping_) FlushDestroys();
}

void Scene::BroadcastApplicationPause(bool paused) {
  ++notifying_;
  // Components added by a hook lie beyond this count and do not get the notice.
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n && i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->live_ && !c->torn_) c->OnApplicationPause(paused);
  EndNotice();
}

void Scene::BroadcastApplicationQuit() {
  ++notifying_;
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n && i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->live_ && !c->torn_) c->OnApplicationQuit();
  EndNotice();
}

namespace {

// True when the names up the tree from `o` match the '/'-separated suffix.
bool PathEndsWith(const SceneObject& o, std::string_view suffix) {
  const SceneObject* cur = &o;
  while (true) {
    // Compares whole names from the end. For "Board/Slot" the object must be named "Slot" and its
    // parent "Board"; "oard/Slot" does not match.
    const std::size_t slash = suffix.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? suffix : suffix.substr(slash + 1);
    if (!cur || cur->Name() != last) return false;
    if (slash == std::string_view::npos) return true;
    suffix = suffix.substr(0, slash);
    cur = cur->Parent();
  }
}

void CollectByPath(SceneObject& o, std::string_view suffix, std::vector<SceneObject*>& out, bool firstOnly) {
  // An object awaiting destruction hides its whole subtree from the search.
  if (o.IsDestroyed()) return;
  if (PathEndsWith(o, suffix)) {
    out.push_back(&o);
    if (firstOnly) return;
  }
  // The search goes on below a match when all are wanted, so a matching object nested in another
  // is found as well, after the outer one.
  for (SceneObject* child : o.Children()) {
    CollectByPath(*child, suffix, out, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

}  // namespace

SceneObject* Scene::FindByPath(std::string_view pathSuffix) {
  if (pathSuffix.empty()) return nullptr;
  std::vector<SceneObject*> found;
  CollectByPath(*root_, pathSuffix, found, true);
  return found.empty() ? nullptr : found.front();
}

std::vector<SceneObject*> Scene::FindAllByPath(std::string_view pathSuffix) {
  std::vector<SceneObject*> found;
  if (!pathSuffix.empty()) CollectByPath(*root_, pathSuffix, found, false);
  return found;
}

std::size_t Scene::ComponentCount() const {
  // Slots can be empty between a teardown and the next compaction, so the list's size would count
  // too many.
  return static_cast<std::size_t>(std::count_if(components_.begin(), components_.end(),
                                                [](const Component* c) { return c && !c->torn_; }));
}

std::size_t Scene::RoutineCount() const {
  // Finished routines stay in the list until the next RunRoutines and are left out here.
  return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                [](const auto& s) { return !s->finished; }));
}

}  // namespace hg
