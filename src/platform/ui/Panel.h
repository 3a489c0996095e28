#pragma once
// A rounded panel: gradient fill, optional border, soft shadow.
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"

namespace hg {

class Panel : public Graphic {
 public:
  PanelStyle style = DefaultStyle();

  Panel() = default;
  explicit Panel(const PanelStyle& s) : style(s) {}
  // Warm white card with a soft shadow.
  static PanelStyle DefaultStyle();
  // A flat fill with the given colours (no shadow, no border).
  static PanelStyle Fill(Color top, Color bottom, float radius = 0);

  void Draw(Renderer& renderer, const ControlDraw& d) override;
};

}  // namespace hg
