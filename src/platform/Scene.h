#pragma once
// The scene model: one Scene holds a tree of SceneObjects (name, active flag, transform,
// children); each object owns Components, the behaviour of the game.
//
// Lifecycle of a component, in this order:
//   Awake      at once in AddComponent
//   OnEnable   at once in AddComponent when enabled and the object is active in the hierarchy;
//              again whenever it becomes enabled and active
//   Start      once, at the start of the first frame step after it was added (and enabled)
//   Update     every frame step; then the routines are resumed; then LateUpdate
//   OnDisable  when it is disabled, its object (or an ancestor) is deactivated, or it is destroyed
//   OnDestroy  when it (or its object) is destroyed, at the end of the frame step
// Objects and components created during a frame step get their first Start/Update on the next
// step. Destroy() is deferred to the end of the frame step, so it is safe at any moment.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/ObjectRef.h"
#include "platform/Routine.h"

namespace hg {

class Scene;
class SceneObject;

// Local placement of an object relative to its parent (world units, degrees counter-clockwise).
struct Transform {
  Vec2 position;
  Vec2 scale{1, 1};
  float rotation = 0;
};

// A 2D affine map: p' = (a c; b d) p + (tx, ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static Affine Of(const Transform& t);
  Affine operator*(const Affine& o) const;  // this after o
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine Inverse() const;
};

class Component : public Tracked {
 public:
  Component() = default;
  virtual ~Component();

  SceneObject& Owner() const { return *owner_; }
  SceneObject& gameObject() const { return *owner_; }
  Transform& GetTransform() const;
  Scene& GetScene() const;
  template <class T> T* GetComponent() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy (OnEnable has run, OnDisable not since).
  bool IsActiveAndEnabled() const { return live_; }
  bool IsDestroyed() const { return destroyPending_ || torn_; }

  // Starts a routine owned by this component; it runs at once up to its first wait. A
  // component whose object is inactive cannot start routines (a warning, an empty handle).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle) { handle.Stop(); }
  void StopAllRoutines();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update(float /*dt*/) {}
  virtual void LateUpdate(float /*dt*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class SceneObject;
  friend class Scene;
  friend struct RoutineState;
  void Refresh(bool stopRoutinesIfOff);  // brings OnEnable/OnDisable in line with the flags

  SceneObject* owner_ = nullptr;
  std::size_t sceneIndex_ = 0;  // place in the scene's component list
  int routineCount_ = 0;
  bool enabled_ = true;
  bool live_ = false;
  bool started_ = false;
  bool destroyPending_ = false;
  bool torn_ = false;
};

class SceneObject : public Tracked {
 public:
  ~SceneObject();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Names from the root down, joined with '/': "Root/HomePage/Board/Slot_3_2".
  std::string Path() const;

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Affine LocalToWorld() const;
  Vec2 WorldPosition() const;
  void SetWorldPosition(Vec2 world);
  Vec2 WorldScale() const;  // product of the scales up the tree

  SceneObject* Parent() const { return parent_; }
  const std::vector<SceneObject*>& Children() const { return children_; }
  SceneObject& CreateChild(std::string name);
  // Moves this object under another parent (at the end of its children); keeps the world
  // position unless told otherwise. Refused (warning) for the root and for own descendants.
  void SetParent(SceneObject& parent, bool keepWorldPosition = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped; the last index moves it to the end
  bool IsAncestorOf(const SceneObject& other) const;

  template <class T, class... A> T& AddComponent(A&&... args);
  // Lookups see every attached component, also those whose removal or destruction is pending
  // until the end of the frame step (OnDestroy can still reach its neighbours).
  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // Deferred like Destroy(): OnDisable/OnDestroy at the end of the frame step.
  void RemoveComponent(Component& component);

  SceneObject* Find(std::string_view childName) const;

  void Destroy();
  bool IsDestroyed() const { return destroyPending_; }
  Scene& GetScene() const { return *scene_; }
  // Creation number, unique in the scene, growing: later objects have larger numbers.
  std::uint64_t Serial() const { return serial_; }

 private:
  friend class Scene;
  friend class Component;
  SceneObject(Scene& scene, SceneObject* parent, std::string name);
  Component& Attach(std::unique_ptr<Component> component);
  void UpdateActiveInHierarchy(bool parentActive);
  void MarkSubtreePending();
  std::unique_ptr<SceneObject> Detach();  // out of the parent's child lists
  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

  Scene* scene_;
  SceneObject* parent_;
  std::string name_;
  Transform transform_;
  std::vector<std::unique_ptr<SceneObject>> owned_;  // same order as children_
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::uint64_t serial_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  SceneObject& Root() { return *root_; }
  // One frame: Start pending components, Update, resume routines, LateUpdate, deferred destroys.
  void Step(float dt);
  float Time() const { return static_cast<float>(time_); }
  double TimeExact() const { return time_; }
  std::uint64_t FrameCount() const { return frame_; }
  bool InStep() const { return stepping_; }

  // Scene reload: destroys every object under the root (OnDisable, OnDestroy, routines end).
  // Outside a frame step this happens at once; inside one, at the end of the step; inside an
  // app notice, once every component has had it.
  void Clear();

  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationQuit();

  // The first object (depth first, creation order) whose path ends with the given names,
  // matched at a '/' boundary: "Board/Slot_3_2" finds "Root/HomePage/Board/Slot_3_2".
  SceneObject* FindByPath(std::string_view pathSuffix);
  std::vector<SceneObject*> FindAllByPath(std::string_view pathSuffix);

  // Number of live components and started routines (tests, benchmarks, the harness).
  std::size_t ComponentCount() const;
  std::size_t RoutineCount() const;

 private:
  friend class SceneObject;
  friend class Component;
  friend struct RoutineState;
  void Register(Component& c);
  void MarkDestroy(SceneObject& o);
  void MarkRemove(Component& c);
  void FlushDestroys();
  void NotifyDestroy(SceneObject& o);  // OnDisable/OnDestroy over a subtree
  void TearDownComponent(Component& c);
  void RunRoutines();
  void EndNotice();  // the end of an app notice: a reload asked for during it happens now

  std::unique_ptr<SceneObject> root_;
  std::vector<Component*> components_;          // every live component, creation order
  std::vector<ObjectRef<SceneObject>> pendingDestroy_;
  std::vector<ObjectRef<Component>> pendingRemove_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  double time_ = 0;
  std::uint64_t frame_ = 0;
  std::uint64_t nextSerial_ = 1;
  bool stepping_ = false;
  bool compactComponents_ = false;
  int notifying_ = 0;            // inside an app notice (pause, quit)
  bool clearAfterNotice_ = false;
};

// ---- templates ----

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

template <class T, class... A>
T& SceneObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from hg::Component");
  return static_cast<T&>(Attach(std::make_unique<T>(std::forward<A>(args)...)));
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (const SceneObject* child : children_) child->CollectInChildren(out, includeInactive);
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (const SceneObject* child : children_)
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive);
  return out;
}

}  // namespace hg
