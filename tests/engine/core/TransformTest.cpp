/*
 * Checks the object tree through small scenes whose results can be worked out by hand: how local
 * poses combine into world poses, how reparenting and sibling moves rearrange children, and how
 * lookups treat inactive objects. Each test builds its own Engine, so no state passes between
 * them. The list of moved transforms has an order to respect: tracking must be on before a change,
 * and taking the list empties it.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace wl {
namespace {

// Compares within 1e-4, since rotation brings in sines and cosines that rarely come out exact in
// floats.
void ExpectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
}

TEST(Transform, WorldPoseComposesThroughParents) {
  Engine e;
  GameObject& p = e.CreateObject("P");
  GameObject& c = e.CreateObject("C", &p);
  p.transform().SetLocalPosition({10, 0});
  p.transform().SetLocalRotation(90);
  p.transform().SetLocalScale({2, 2});
  c.transform().SetLocalPosition({1, 0});
  // Scale applies first, then rotation, then the offset: (1, 0) doubles to (2, 0), turns by 90
  // degrees to (0, 2) and moves by (10, 0) to (10, 2).
  ExpectNear(c.transform().position(), {10, 2});
  EXPECT_NEAR(c.transform().rotation(), 90, 1e-4);
  // Setting a world position has to undo the parent's pose. Here the local position must become
  // (0, 5), which doubles to (0, 10), turns to (-10, 0) and lands on the origin.
  c.transform().SetPosition({0, 0});
  ExpectNear(c.transform().position(), {0, 0});
  ExpectNear(p.transform().InverseTransformPoint(p.transform().TransformPoint({3, 4})), {3, 4});
}

TEST(Transform, ReparentKeepsWorldPoseAndPathsFindChildren) {
  Engine e;
  GameObject& a = e.CreateObject("A");
  GameObject& b = e.CreateObject("B");
  GameObject& x = e.CreateObject("X", &a);
  a.transform().SetLocalPosition({5, 5});
  b.transform().SetLocalPosition({-3, 1});
  b.transform().SetLocalRotation(45);
  x.transform().SetLocalPosition({1, 1});
  const Vec2 before = x.transform().position();
  // X stands at (6, 6) in the world. Under B, which is turned by 45 degrees at (-3, 1), keeping it
  // there takes a new local position of about (9.90, -2.83).
  x.transform().SetParent(&b.transform());
  ExpectNear(x.transform().position(), before);
  EXPECT_EQ(b.Find("X"), &x);
  EXPECT_EQ(a.Find("X"), nullptr);
  GameObject& y = e.CreateObject("Y", &x);
  EXPECT_EQ(b.Find("X/Y"), &y);
  EXPECT_EQ(e.Find("B/X/Y"), &y);
  EXPECT_EQ(e.Find("A/X/Y"), nullptr);
  // A cycle is refused.
  b.transform().SetParent(&y.transform());
  // B is already an ancestor of Y, so the request would close a loop B, X, Y. B stays a root.
  EXPECT_EQ(b.parent(), nullptr);
}

TEST(Transform, MovedTransformsAreListedOnceWhileTrackedAndNeverOnceDestroyed) {
  Engine e;
  GameObject& a = e.CreateObject("A");
  GameObject& b = e.CreateObject("B");
  a.transform().SetLocalPosition({1, 0});
  EXPECT_TRUE(e.TakeMovedTransforms().empty()) << "nothing is listed before tracking starts";

  e.TrackMovedTransforms(true);
  a.transform().SetLocalPosition({2, 0});
  a.transform().SetLocalRotation(10);
  b.SetLayer(3);  // a layer change counts, without a move
  b.SetLayer(3);
  // Two changes to A make one entry, and the order follows each object's first change.
  EXPECT_EQ(e.TakeMovedTransforms(), (std::vector<Transform*>{&a.transform(), &b.transform()}));
  EXPECT_TRUE(e.TakeMovedTransforms().empty()) << "taking the list starts it afresh";

  // B is listed ahead of A here and then destroyed. Its entry must leave the list, or the caller
  // would receive a pointer to a dead transform.
  b.transform().SetLocalScale({2, 2});
  a.transform().SetLocalPosition({3, 0});
  e.Destroy(b);
  e.StepFixed();  // the destroy takes effect
  EXPECT_EQ(e.TakeMovedTransforms(), (std::vector<Transform*>{&a.transform()}));

  e.TrackMovedTransforms(false);
  a.transform().SetLocalPosition({4, 0});
  EXPECT_TRUE(e.TakeMovedTransforms().empty());
}

TEST(Transform, SiblingOrder) {
  Engine e;
  GameObject& p = e.CreateObject("P");
  for (const char* n : {"0", "1", "2"}) e.CreateObject(n, &p);
  // The order becomes 2, 0, 1, and sending the first child to the end below restores 0, 1, 2.
  p.Find("2")->transform().SetAsFirstSibling();
  EXPECT_EQ(p.GetChild(0)->name(), "2");
  p.GetChild(0)->transform().SetAsLastSibling();
  EXPECT_EQ(p.GetChild(2)->name(), "2");
  EXPECT_EQ(p.Find("1")->transform().GetSiblingIndex(), 1);
  // An index past the last child gives null.
  EXPECT_EQ(p.GetChild(3), nullptr);
}

TEST(Lookups, ComponentsInParentsAndChildrenHonourActiveState) {
  struct Tagged : Component { int id = 0; };
  Engine e;
  GameObject& root = e.CreateObject("Root");
  GameObject& mid = e.CreateObject("Mid", &root);
  GameObject& leafA = e.CreateObject("LeafA", &mid);
  GameObject& leafB = e.CreateObject("LeafB", &mid);
  leafA.AddComponent<Tagged>().id = 1;
  leafB.AddComponent<Tagged>().id = 2;
  root.AddComponent<Tagged>().id = 0;
  // The search upwards starts at the object itself, so LeafA finds its own component before
  // Root's.
  EXPECT_EQ(leafA.GetComponentInParent<Tagged>()->id, 1);
  EXPECT_EQ(mid.GetComponentInParent<Tagged>()->id, 0);
  EXPECT_EQ(mid.GetComponentInChildren<Tagged>()->id, 1);
  leafA.SetActive(false);
  // The inactive LeafA is skipped and its sibling answers, unless the argument true asks for
  // inactive objects too.
  EXPECT_EQ(mid.GetComponentInChildren<Tagged>()->id, 2);
  EXPECT_EQ(mid.GetComponentInChildren<Tagged>(true)->id, 1);
  leafB.SetTag("Player");
  EXPECT_EQ(e.FindWithTag("Player"), &leafB);
  // LeafB itself was never switched off. An inactive parent is enough to hide it from the ordinary
  // lookups.
  mid.SetActive(false);
  EXPECT_EQ(e.FindWithTag("Player"), nullptr);
  EXPECT_EQ(e.FindIncludingInactive("LeafB"), &leafB);
  EXPECT_EQ(e.Find("LeafB"), nullptr);
}

}  // namespace
}  // namespace wl
