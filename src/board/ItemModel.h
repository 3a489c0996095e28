#pragma once
// The visual part of an item's live object: its pictures, the hover look (bigger, drawn
// above the board) and a small idle animation that can be switched on and off.
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Scene.h"

namespace hg {

class Animator;
class SpriteRenderer;

class ItemModel : public Component {
 public:
  static constexpr float HOVER_MODEL_SIZE = 1.3f;

  // The model's pictures; the first one decides the layer.
  std::vector<SpriteRenderer*> sprites;
  // Reads "isPlay" while switched on: the merge-group wobble.
  Animator* animator = nullptr;
  // Taken once, when the model starts (or at the first hover, whichever comes first).
  int originalLayerIndex = -1;
  Vec2 originalSize{1, 1};

  // Shows this picture key on the first sprite.
  void SetPicture(const std::string& picture);
  void ShowModel();
  void HideModel();
  bool IsShown() const { return shown_; }
  void StartHover();
  void StopHover();
  bool IsHovering() const { return hovering_; }
  void StartAnimation();
  void StopAnimation();
  bool IsAnimating() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update(float dt) override;

 private:
  void TakeOriginal();
  void ApplyPose();
  bool taken_ = false;
  bool shown_ = true;
  bool hovering_ = false;
  float animTime_ = 0;
  Vec2 originalPosition_;
  float originalRotation_ = 0;
};

}  // namespace hg
