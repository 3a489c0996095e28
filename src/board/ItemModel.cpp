// The item's look: hover (bigger, one sorting layer up) and the merge-group wobble.
#include "board/ItemModel.h"

#include <cmath>

#include "platform/Animator.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"

namespace hg {

namespace {
// The wobble of an item in the merge group under the dragged item.
constexpr float kWobbleHz = 2.2f;
constexpr float kWobbleDegrees = 7.0f;
constexpr float kBobHeight = 0.06f;
}  // namespace

void ItemModel::Awake() {
  sprites = Owner().GetComponentsInChildren<SpriteRenderer>(true);
  if (!animator) animator = Owner().GetComponent<Animator>();
  // Off from the start, because the enabled flag is what IsAnimating and Update read to decide
  // whether to wobble.
  if (animator) animator->SetEnabled(false);
}

void ItemModel::Start() { TakeOriginal(); }

// The first caller wins, be it Start, a hover or an animation call. Measuring again during a hover
// would take the enlarged scale as the original, and the next hover would reach 1.3 * 1.3 = 1.69.
void ItemModel::TakeOriginal() {
  if (taken_) return;
  taken_ = true;
  const Transform& t = Owner().GetTransform();
  originalSize = t.scale;
  originalPosition_ = t.position;
  originalRotation_ = t.rotation;
  // -1 when there are no sprites; both hover methods then leave the layers alone.
  originalLayerIndex = sprites.empty() ? -1 : SortingLayerRank(sprites.front()->sortingLayer);
}

void ItemModel::SetPicture(const std::string& picture) {
  if (!sprites.empty() && !picture.empty()) sprites.front()->picture = picture;
}

void ItemModel::ShowModel() {
  shown_ = true;
  for (SpriteRenderer* s : sprites) s->SetEnabled(true);
}

void ItemModel::HideModel() {
  shown_ = false;
  for (SpriteRenderer* s : sprites) s->SetEnabled(false);
}

void ItemModel::StartHover() {
  TakeOriginal();
  hovering_ = true;
  Owner().GetTransform().scale = {originalSize.x * HOVER_MODEL_SIZE, originalSize.y * HOVER_MODEL_SIZE};
  const auto& layers = SortingLayerNames();
  // An item already on the top layer stays there: with 4 layers, rank 2 moves to 3, while rank 3
  // has none above.
  if (originalLayerIndex >= 0 && originalLayerIndex + 1 < static_cast<int>(layers.size()))
    for (SpriteRenderer* s : sprites) s->sortingLayer = layers[static_cast<std::size_t>(originalLayerIndex) + 1];
}

void ItemModel::StopHover() {
  TakeOriginal();
  hovering_ = false;
  Owner().GetTransform().scale = originalSize;
  const auto& layers = SortingLayerNames();
  if (originalLayerIndex >= 0 && originalLayerIndex < static_cast<int>(layers.size()))
    for (SpriteRenderer* s : sprites) s->sortingLayer = layers[static_cast<std::size_t>(originalLayerIndex)];
}

bool ItemModel::IsAnimating() const { return animator && animator->Enabled(); }

void ItemModel::StartAnimation() {
  TakeOriginal();
  if (animator) animator->SetEnabled(true);
}

void ItemModel::StopAnimation() {
  // Needed before the restore below: without it, a stop before Start would write the default
  // position and rotation over the real ones.
  TakeOriginal();
  if (animator) animator->SetEnabled(false);
  // Phase 0 is the resting pose, so the next wobble starts without a jump.
  animTime_ = 0;
  Transform& t = Owner().GetTransform();
  t.position = originalPosition_;
  t.rotation = originalRotation_;
}

void ItemModel::Update(float dt) {
  if (!IsAnimating()) return;
  animTime_ += dt * animator->speed;
  ApplyPose();
}

void ItemModel::ApplyPose() {
  const float phase = 2 * kPi * kWobbleHz * animTime_;
  Transform& t = Owner().GetTransform();
  t.rotation = originalRotation_ + kWobbleDegrees * std::sin(phase);
  // The absolute value keeps the bob at or above rest and gives two hops per swing cycle. A
  // quarter cycle in, at an animTime_ of about 0.114, the tilt is 7 degrees and the lift 0.06.
  t.position = {originalPosition_.x, originalPosition_.y + kBobHeight * std::abs(std::sin(phase))};
}

}  // namespace hg
