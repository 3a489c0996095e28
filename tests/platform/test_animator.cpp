// Animation parameters: defaults for unknown names, triggers taken once.
#include <gtest/gtest.h>

#include "platform/Animator.h"

namespace hg {
namespace {

TEST(Animator, ParametersAndTriggers) {
  Scene scene;
  auto& anim = scene.Root().CreateChild("Flower").AddComponent<Animator>();
  EXPECT_EQ(anim.GetInteger("index"), 0);
  EXPECT_FALSE(anim.GetBool("isBloom"));
  anim.SetInteger("index", 3);
  anim.SetBool("isBloom", true);
  EXPECT_EQ(anim.GetInteger("index"), 3);
  EXPECT_TRUE(anim.GetBool("isBloom"));

  anim.SetTrigger("touch");
  anim.SetTrigger("touch");  // a set trigger stays one trigger
  EXPECT_TRUE(anim.IsTriggerSet("touch"));
  EXPECT_TRUE(anim.ConsumeTrigger("touch"));
  EXPECT_FALSE(anim.ConsumeTrigger("touch"));
  anim.SetTrigger("reaction");
  anim.ResetTrigger("reaction");
  EXPECT_FALSE(anim.ConsumeTrigger("reaction"));
}

}  // namespace
}  // namespace hg
