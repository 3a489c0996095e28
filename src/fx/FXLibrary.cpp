/*
 * Builds the objects that the effect pools hand out and registers a pool for each effect name on
 * an FXManager. A burst is described by a BurstSpec: AddBurstPool stores it in a factory, and
 * MakeBurst turns it into child sprites plus the particle list that BurstFX holds. Flying icons
 * come from MakeTweenIcon, which wires a picture and a trail to a tweener. The factories run
 * whenever ObjectPooler makes a copy, so they may be called again long after BuildEffectPools has
 * returned.
 */
#include "fx/FXLibrary.h"

#include <cmath>
#include <string>

#include "fx/BurstFX.h"
#include "fx/FXManager.h"
#include "fx/ObjTweener.h"
#include "platform/Random.h"
#include "platform/render/SpriteRenderer.h"

namespace hg {

namespace {

struct Palette {
  Color glow, ring, a, b;
};

SpriteRenderer& AddSprite(SceneObject& parent, const std::string& name, const std::string& picture, float size,
                          Color color, int order) {
  SceneObject& o = parent.CreateChild(name);
  auto& s = o.AddComponent<SpriteRenderer>(picture, Vec2{size, size}, kEffectLayer, order);
  s.color = color;
  return s;
}

// BuildEffectPools fills this by position, so a field inserted in the middle would shift the
// values after it.
struct BurstSpec {
  // Must be non-null by the time MakeBurst runs, because a std::string is built from it there.
  const char* name;
  Palette palette;
  int glyphs = 8;              // flying sparkles or stars
  const char* glyph = "shape:sparkle";
  int dots = 6;                // small round dots
  int rings = 1;
  float radius = 1.0f;         // how far the glyphs fly
  float glyphSize = 0.45f;
  float glowSize = 1.6f;
  float life = 0.6f;
  float spin = 180;
};

// A burst: a glow, rings that widen, glyphs and dots that fly out. The angles are fixed per
// template (a small deterministic jitter), so every showing looks the same and costs nothing.
SceneObject& MakeBurst(SceneObject& parent, const BurstSpec& desc) {
  SceneObject& root = parent.CreateChild(desc.name);
  auto& burst = root.AddComponent<BurstFX>();
  burst.life = desc.life;
  // Seeding from the name gives all copies in a pool the same jitter sequence. A glyph draws three
  // values and a dot two, so adding or reordering a draw changes every later particle.
  Random jitter(std::hash<std::string>{}(desc.name));
  int order = 0;
  if (desc.glowSize > 0) {
    BurstFX::Particle p;
    p.sprite = &AddSprite(root, "Glow", "shape:glow", desc.glowSize, desc.palette.glow, order++);
    // The glow grows in place like a ring: it gets scales but no direction, distance or spin.
    p.ring = true;
    p.startScale = 0.5f;
    p.endScale = 1.15f;
    p.alpha = desc.palette.glow.a;
    burst.particles.push_back(p);
  }
  for (int i = 0; i < desc.rings; ++i) {
    BurstFX::Particle p;
    p.sprite = &AddSprite(root, "Ring", "shape:ring", desc.radius * 1.5f, desc.palette.ring, order++);
    p.ring = true;
    p.startScale = 0.25f;
    // Each further ring ends a quarter wider and starts 0.06 later. With radius 1.5 the sprites
    // are 2.25 wide, so the first ring ends at 2.25 and the second at about 2.81.
    p.endScale = 1.0f + 0.25f * static_cast<float>(i);
    p.delay = 0.06f * static_cast<float>(i);
    p.alpha = desc.palette.ring.a;
    burst.particles.push_back(p);
  }
  const int total = desc.glyphs + desc.dots;
  for (int i = 0; i < total; ++i) {
    const bool glyph = i < desc.glyphs;
    const int k = glyph ? i : i - desc.glyphs;
    // Glyphs and dots are each spread over their own full circle. A count of 0 is never divided
    // by, since the loop then has no particle of that kind.
    const int n = glyph ? desc.glyphs : desc.dots;
    const float offset = glyph ? 0.0f : 0.5f;
    // Dots sit half a step between glyphs: with five of each, glyphs start at 0, 72, 144 degrees
    // and dots at 36, 108, 180, before a jitter of up to 0.2 radians either way.
    const float angle = (static_cast<float>(k) + offset) / static_cast<float>(n) * 2 * kPi + jitter.Range(-0.2f, 0.2f);
    BurstFX::Particle p;
    const Color c = (k % 2 == 0) ? desc.palette.a : desc.palette.b;
    const float size = glyph ? desc.glyphSize * jitter.Range(0.8f, 1.15f) : desc.glyphSize * 0.35f;
    p.sprite = &AddSprite(root, glyph ? "Glyph" : "Dot", glyph ? desc.glyph : "shape:circle", size, c, order++);
    p.direction = {std::cos(angle), std::sin(angle)};
    // Dots stay inside the glyphs: at radius 1.2 glyphs travel 1.02 to 1.32 and dots 0.66 to 0.96.
    p.distance = desc.radius * (glyph ? jitter.Range(0.85f, 1.1f) : jitter.Range(0.55f, 0.8f));
    p.startScale = glyph ? 0.5f : 1.0f;
    p.endScale = glyph ? 0.9f : 0.3f;
    p.spin = glyph ? desc.spin * (k % 2 == 0 ? 1.0f : -1.0f) : 0;
    p.delay = glyph ? 0 : 0.04f;
    p.alpha = c.a;
    burst.particles.push_back(p);
  }
  return root;
}

constexpr Color kCream{255, 248, 225, 230};
constexpr Color kGold{255, 214, 102, 255};
constexpr Color kHoney{255, 178, 70, 255};
constexpr Color kWarmGlow{255, 236, 170, 150};
constexpr Color kWhite{255, 255, 255, 235};
constexpr Color kPink{255, 150, 190, 255};
constexpr Color kLilac{196, 160, 255, 255};
constexpr Color kMint{150, 230, 190, 255};
constexpr Color kSky{140, 200, 255, 255};

void AddBurstPool(FXManager& m, FXType type, BurstSpec desc, int amount) {
  // The stored spec keeps no name pointer; the factory owns the name as a string instead.
  desc.name = nullptr;
  const std::string name(FXTypeName(type));
  m.AddPool(name, [desc, name](SceneObject& parent) -> SceneObject& {
    BurstSpec s = desc;
    // Taken afresh on each call, because the closure's string may have been copied or moved with
    // the factory, which would leave an earlier c_str() dangling.
    s.name = name.c_str();
    return MakeBurst(parent, s);
  }, amount);
}

// A flying icon: the model (its picture), a trail behind it, and the tweener that moves it.
template <class Tweener>
SceneObject& MakeTweenIcon(SceneObject& parent, const std::string& name, const std::string& picture, Color trailColor) {
  SceneObject& root = parent.CreateChild(name);
  SceneObject& trail = root.CreateChild("Trail");
  auto& trailFx = trail.AddComponent<TrailFX>();
  // Fills every slot of the trail's dots array; dots 0, 3, 6 and so on are sparkles, the rest
  // glows.
  for (int i = 0; i < TrailFX::kDots; ++i) {
    auto& dot = AddSprite(trail, "Dot", i % 3 == 0 ? "shape:sparkle" : "shape:glow", 0.42f, trailColor, i);
    trailFx.dots[static_cast<std::size_t>(i)] = &dot;
  }
  SceneObject& model = root.CreateChild("Model");
  model.AddComponent<SpriteRenderer>(picture, Vec2{0.95f, 0.95f}, kEffectLayer, 20);
  // The references can be set after the component is added because ObjectPooler builds copies
  // under a switched-off holder, so a counter tweener is not enabled before it has its model.
  auto& tweener = root.AddComponent<Tweener>();
  tweener.model = model;
  tweener.trailFx = trail;
  return root;
}

}  // namespace

void BuildEffectPools(FXManager& m, int amount) {
  // With no glyphs, the glyph size still matters because dots derive from it: 0.4 * 0.35 gives
  // dots of 0.14.
  AddBurstPool(m, FXType::FX_Touch1,
               {nullptr, {kWarmGlow, kCream, kWhite, kCream}, 0, "shape:sparkle", 6, 1, 0.45f, 0.4f, 0.7f, 0.35f, 0},
               amount);
  AddBurstPool(m, FXType::FX_Touch2,
               {nullptr, {kWarmGlow, kGold, kGold, kWhite}, 5, "shape:sparkle", 5, 1, 0.6f, 0.3f, 0.9f, 0.4f, 160},
               amount);
  AddBurstPool(m, FXType::FX_ItemSpawn,
               {nullptr, {Color{255, 255, 240, 170}, kWhite, kMint, kWhite}, 4, "shape:sparkle", 8, 1, 0.85f, 0.3f,
                1.5f, 0.55f, 90},
               amount);
  AddBurstPool(m, FXType::FX_Marge1,
               {nullptr, {kWarmGlow, kGold, kGold, kHoney}, 8, "shape:star", 8, 1, 1.2f, 0.42f, 1.9f, 0.6f, 200},
               amount);
  AddBurstPool(m, FXType::FX_Marge2,
               {nullptr, {Color{255, 226, 150, 170}, kHoney, kGold, kPink}, 10, "shape:star", 10, 2, 1.5f, 0.5f, 2.3f,
                0.7f, 220},
               amount);
  AddBurstPool(m, FXType::FX_RandomMerge1_0,
               {nullptr, {Color{255, 200, 230, 160}, kPink, kPink, kLilac}, 8, "shape:heart", 8, 1, 1.3f, 0.42f, 2.0f,
                0.7f, 120},
               amount);
  AddBurstPool(m, FXType::FX_RandomMerge1_1,
               {nullptr, {Color{220, 200, 255, 160}, kLilac, kLilac, kSky}, 10, "shape:sparkle", 8, 2, 1.5f, 0.45f,
                2.2f, 0.8f, 200},
               amount);
  AddBurstPool(m, FXType::FX_RandomMerge1_2,
               {nullptr, {Color{255, 240, 180, 180}, kGold, kGold, kPink}, 12, "shape:star", 12, 2, 1.8f, 0.5f, 2.6f,
                0.9f, 240},
               amount);
  // ObjTweener::Arrive shows this for 0.5 seconds, so its life of 0.45 fits inside.
  AddBurstPool(m, FXType::FX_ItemTrailEnd,
               {nullptr, {kWarmGlow, kGold, kGold, kWhite}, 6, "shape:sparkle", 0, 1, 0.55f, 0.32f, 1.0f, 0.45f, 180},
               amount);
  AddBurstPool(m, FXType::FX_Empty,
               {nullptr, {Color{230, 225, 220, 140}, Color{200, 195, 190, 200}, Color{210, 205, 200, 220},
                         Color{240, 236, 230, 220}},
                5, "shape:cloud", 0, 1, 0.7f, 0.5f, 1.2f, 0.6f, 0},
               amount);

  // ShowTweenFX finds this pool by its literal name, swaps the circle for the caller's picture and
  // starts the flight itself.
  m.AddPool("FX_MargeTween", [](SceneObject& parent) -> SceneObject& {
    return MakeTweenIcon<ObjTweener>(parent, "FX_MargeTween", "shape:circle", kGold);
  }, amount * 2);
  m.AddPool("FX_Sprite", [](SceneObject& parent) -> SceneObject& {
    SceneObject& o = parent.CreateChild("FX_Sprite");
    o.AddComponent<SpriteRenderer>("shape:circle", Vec2{1.2f, 1.2f}, kEffectLayer, 10);
    o.AddComponent<PopFX>();
    return o;
  }, amount);
  // The carrot, heart, star and water icons start flying when switched on, so ShowFX is enough to
  // launch them. Their pool names must equal the FXTypeName strings it looks up.
  m.AddPool("FX_CarrotTween", [](SceneObject& parent) -> SceneObject& {
    return MakeTweenIcon<CarrotTweener>(parent, "FX_CarrotTween", "emoji:🥕", kHoney);
  }, amount);
  m.AddPool("FX_HartTween", [](SceneObject& parent) -> SceneObject& {
    return MakeTweenIcon<HartTweener>(parent, "FX_HartTween", "emoji:❤️", kPink);
  }, amount);
  m.AddPool("FX_StarTween", [](SceneObject& parent) -> SceneObject& {
    return MakeTweenIcon<StarTweener>(parent, "FX_StarTween", "emoji:⭐", kGold);
  }, amount);
  m.AddPool("FX_WaterTween", [](SceneObject& parent) -> SceneObject& {
    return MakeTweenIcon<WaterTweener>(parent, "FX_WaterTween", "emoji:💧", kSky);
  }, amount);
  // Unlike the counter icons, this one does not start on being switched on; whoever takes it must
  // call DoTween.
  m.AddPool("FX_RandomBoxTween", [](SceneObject& parent) -> SceneObject& {
    return MakeTweenIcon<BunnyTweenFx>(parent, "FX_RandomBoxTween", "emoji:🎁", kLilac);
  }, amount);
}

}  // namespace hg
