#include "fx/FXManager.h"

#include <string>

#include "core/GameEvent.h"
#include "fx/FXDecor.h"
#include "fx/ObjTweener.h"
#include "platform/Log.h"

namespace hg {

// ---- FXLifetime ----

void FXLifetime::Update(float dt) {
  if (remaining_ < 0) return;
  remaining_ -= dt;
  if (remaining_ <= 0) {
    remaining_ = -1;
    Owner().SetActive(false);
  }
}

// ---- ObjectPooler ----

ObjectPooler::ObjectPooler(std::string name, TemplateFactory factory, int amount)
    : _name(std::move(name)), pooledObject(std::move(factory)), pooledAmount(amount < 0 ? 0 : amount) {}

void ObjectPooler::Awake() {
  // The copies are made under a switched-off pool so that none of them wakes up (and, for a
  // flying icon, flies) before it is first taken.
  const bool wasActive = Owner().ActiveSelf();
  Owner().SetActive(false);
  pooledObjectList.reserve(static_cast<std::size_t>(pooledAmount) + 4);
  for (int i = 0; i < pooledAmount; ++i) MakeCopy();
  Owner().SetActive(wasActive);
  GetPooledObject();  // with no copies made, this leaves one in the pool
  grown_ = 0;
}

SceneObject* ObjectPooler::MakeCopy() {
  if (!pooledObject) return nullptr;
  // The copy is built under a switched-off holder of its own, so it does not wake up before
  // it is first taken, and then moves into the pool switched off. (Switching the whole pool
  // off instead would stop every copy that is showing: flying icons froze in mid-air.)
  SceneObject& staging = Owner().CreateChild("Staging");
  staging.SetActive(false);
  SceneObject& copy = pooledObject(staging);
  copy.SetActive(false);
  if (!copy.GetComponent<FXLifetime>()) copy.AddComponent<FXLifetime>();
  const std::vector<SceneObject*> made = staging.Children();
  for (SceneObject* o : made) {
    o->SetParent(Owner(), false);
  }
  staging.Destroy();
  pooledObjectList.emplace_back(copy);
  ++grown_;
  return &copy;
}

SceneObject* ObjectPooler::GetPooledObject() {
  for (auto& ref : pooledObjectList) {
    SceneObject* o = ref.Get();
    if (o && !o->IsDestroyed() && !o->ActiveSelf()) return o;
  }
  // Copies destroyed by someone else are forgotten before the pool grows.
  std::erase_if(pooledObjectList, [](const ObjectRef<SceneObject>& r) { return !r || r->IsDestroyed(); });
  return MakeCopy();
}

// ---- FXManager ----

void FXManager::Awake() { GameEvent::Instance().GetFxManager.Set(this, [this]() { return this; }); }

void FXManager::OnDestroy() { GameEvent::Instance().GetFxManager.Clear(this); }

ObjectPooler& FXManager::AddPool(std::string name, TemplateFactory factory, int amount) {
  SceneObject& holder = Owner().CreateChild("Pool_" + name);
  auto& pool = holder.AddComponent<ObjectPooler>(std::move(name), std::move(factory), amount);
  objectPoolerArray.push_back(&pool);
  return pool;
}

ObjectPooler* FXManager::FindPool(std::string_view name) const {
  for (ObjectPooler* p : objectPoolerArray)
    if (p && !p->IsDestroyed() && p->_name == name) return p;
  return nullptr;
}

namespace {

void Place(SceneObject& o, Vec2 pos) {
  o.SetWorldPosition(pos);
  o.SetActive(true);
}

void Arm(SceneObject& o, float seconds) {
  if (auto* life = o.GetComponent<FXLifetime>()) life->Arm(seconds < 0 ? 0 : seconds);
}

}  // namespace

void FXManager::ShowFX(FXType type, Vec2 pos, float time) {
  const std::string_view name = FXTypeName(type);
  ObjectPooler* pool = name.empty() ? nullptr : FindPool(name);
  if (!pool) {
    LogWarning(std::string(name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name)) +
               "에 해당되는 FX가 존재하지 않습니다!");
    return;
  }
  SceneObject* o = pool->GetPooledObject();
  if (!o) return;
  Arm(*o, time);  // before switching on: a flying icon that lands at once must stay off
  Place(*o, pos);
}

void FXManager::ShowTweenFX(const std::string& texture, Vec2 originalPos, Vec2 targetPos, float time,
                            bool isEnableTrail, const std::string& layerName) {
  ObjectPooler* pool = FindPool("FX_MargeTween");
  if (!pool) return;
  SceneObject* o = pool->GetPooledObject();
  if (!o) return;
  if (auto* life = o->GetComponent<FXLifetime>()) life->Disarm();  // the tweener ends the flight
  Place(*o, originalPos);
  auto* tweener = o->GetComponent<ObjTweener>();
  if (!tweener) return;
  if (SceneObject* model = tweener->model.Get()) SetPicture(*model, texture);
  tweener->DoTween(originalPos, targetPos, time);
  if (SceneObject* trail = tweener->trailFx.Get()) trail->SetActive(isEnableTrail);
  SetSortingLayer(*o, layerName);
}

void FXManager::ShowSpriteFX(const std::string& texture, Vec2 position, float t, const std::string& layerName) {
  ObjectPooler* pool = FindPool("FX_Sprite");
  if (!pool) return;
  SceneObject* o = pool->GetPooledObject();
  if (!o) return;
  Arm(*o, t);
  Place(*o, position);
  SetPicture(*o, texture);
  SetSortingLayer(*o, layerName);
}

void FXManager::HideFX(SceneObject& fx, float delay) {
  if (auto* life = fx.GetComponent<FXLifetime>()) {
    life->Arm(delay < 0 ? 0 : delay);
    return;
  }
  fx.AddComponent<FXLifetime>().Arm(delay < 0 ? 0 : delay);
}

}  // namespace hg
