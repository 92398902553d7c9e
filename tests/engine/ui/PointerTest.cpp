// Pointer, key and scripted presses on UI controls.
#include <functional>

#include "engine/ui/UIFixture.h"

namespace wl::uitest {
namespace {

// Drives controls through fingers, mouse, keys, gamepad buttons, wheel and scripted paths, and
// checks which callbacks arrive. Input events queue up until Frame() delivers them, so tests call
// it before reading counters; the ByPath calls act at once. Control() callbacks hold references to
// the Counts locals, so assigning {} to a local restarts its count without rebuilding the control.
// Positions are in reference pixels, y up, and Px() turns them into output pixels.
class Pointers : public UIFixture {};

TEST_F(Pointers, DisabledTriggerSwallowsThePointerTheKeyAndTheGamepadButton) {
  Counts panel, jump;
  // The panel fills the view and is also the parent of the control, so a press that the control
  // let go, downwards or to its parent, would show up as a panel click.
  GameObject& back = Box("Panel", {640, 360}, {1280, 720});
  back.AddComponent<Button>().onClick.Add([&] { ++panel.clicks; });
  GameObject& j = Control("Jump", {100, 100}, jump, &back);
  j.AddComponent<KeyBinding>().keys = {"Space", "GamepadA"};

  struct Way {
    const char* name;
    std::function<void(bool)> act;
  };
  // Finger and mouse hit different points of the same control, which spans x and y 50..150. The
  // key and gamepad entries reach it through its KeyBinding instead.
  const Way ways[] = {
      {"finger", [&](bool d) { d ? input.PointerDown(1, Px({100, 100})) : input.PointerUp(1, Px({100, 100})); }},
      {"mouse", [&](bool d) { d ? input.PointerDown(0, Px({90, 120})) : input.PointerUp(0, Px({90, 120})); }},
      {"key", [&](bool d) { d ? input.KeyDown("Space") : input.KeyUp("Space"); }},
      {"gamepad", [&](bool d) { d ? input.KeyDown("GamepadA") : input.KeyUp("GamepadA"); }},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    jump = panel = {};
    SetControl(j, false);
    w.act(true);
    Frame();
    w.act(false);
    Frame();
    EXPECT_EQ(jump, Counts{});
    EXPECT_EQ(panel.clicks, 0) << "the press must not fall through to the panel";

    SetControl(j, true);
    w.act(true);
    Frame();
    // Down arrives alone while the press is held; up and click follow with the release.
    EXPECT_EQ(jump, (Counts{1, 0, 0}));
    EXPECT_TRUE(ui.IsPressed(j));
    w.act(false);
    Frame();
    EXPECT_EQ(jump, (Counts{1, 1, 1}));

    // Switched off while held (the character left the ground): the release is not delivered.
    w.act(true);
    Frame();
    SetControl(j, false);
    w.act(false);
    Frame();
    // Only down has risen, from 1 to 2. The up and the click are lost because the control was off
    // by the time of the release.
    EXPECT_EQ(jump, (Counts{2, 1, 1}));
    EXPECT_EQ(panel.clicks, 0);
  }

  // A trigger alone, without a button beside it, swallows just the same.
  GameObject& hint = Box("Hint", {400, 100}, {100, 100}, &back);
  hint.AddComponent<EventTrigger>().SetEnabled(false);
  hint.AddComponent<KeyBinding>().keys = {"H"};
  Tap(1, {400, 100});
  input.KeyDown("H");
  input.KeyUp("H");
  Frame();
  EXPECT_EQ(panel.clicks, 0);
  // This point is clear of both Jump and Hint. It shows that the zeros above come from swallowed
  // presses and not from a panel that cannot be clicked.
  Tap(1, {640, 600});
  EXPECT_EQ(panel.clicks, 1) << "the panel itself still takes a click";
}

TEST_F(Pointers, OneFingerHoldsABlowWhileAnotherTapsJump) {
  Counts blow, jump;
  GameObject& b = Control("Blow", {1000, 100}, blow);
  GameObject& j = Control("Jump", {1200, 100}, jump);

  input.PointerDown(1, Px({1000, 100}));
  Frame();
  EXPECT_EQ(blow, (Counts{1, 0, 0}));
  for (int i = 0; i < 3; ++i) {
    Tap(2, {1200, 100});
    // Pointer 2 completes a whole press in each round while pointer 1 stays down, so presses must
    // be tracked per pointer id.
    EXPECT_EQ(jump, (Counts{i + 1, i + 1, i + 1}));
    EXPECT_EQ(blow, (Counts{1, 0, 0}));
    EXPECT_TRUE(ui.IsPressed(b));
    EXPECT_FALSE(ui.IsPressed(j));
  }
  // A finger sliding across does not hand the press over.
  input.PointerMove(1, Px({1200, 100}));
  Frame();
  input.PointerUp(1, Px({1000, 100}));
  Frame();
  // The release lands back on Blow and still counts as a click, although the finger was over Jump
  // in between.
  EXPECT_EQ(blow, (Counts{1, 1, 1}));
  EXPECT_EQ(jump.down, 3);

  // Both fingers in one frame, each to its own button.
  blow = jump = {};
  // Three events wait for one frame. Jump must get both its down and its up from the same batch,
  // and Blow must remain held.
  input.PointerDown(3, Px({1000, 100}));
  input.PointerDown(4, Px({1200, 100}));
  input.PointerUp(4, Px({1200, 100}));
  Frame();
  EXPECT_EQ(blow, (Counts{1, 0, 0}));
  EXPECT_EQ(jump, (Counts{1, 1, 1}));
}

TEST_F(Pointers, ClickOnlyWhenTheUpIsOverTheObjectThatWentDown) {
  Counts a, b;
  GameObject& ao = Control("A", {300, 300}, a);
  Control("B", {600, 300}, b);
  GameObject& label = engine.CreateObject("Label", &ao);
  // The label covers the whole button but has no handlers, so a press on it has to count for its
  // parent.
  label.AddComponent<RectTransform>().Stretch();
  label.AddComponent<Text>().text = "A";

  // A spans 250..350 both ways, so the edge point lies 10 inside its left and top sides.
  const Vec2 onA{300, 300}, onLabelEdge{260, 340}, onB{600, 300}, nowhere{900, 600};
  struct Case {
    const char* name;
    Vec2 down, up;
    Counts a, b;
  };
  // The up goes to the object that took the down, wherever it happens, so B sees nothing when a
  // press from A ends on it. Only the click depends on the place of the release.
  for (const Case& c : {Case{"up on it", onA, onA, {1, 1, 1}, {}},
                        Case{"up on its label", onA, onLabelEdge, {1, 1, 1}, {}},
                        Case{"down on its label", onLabelEdge, onA, {1, 1, 1}, {}},
                        Case{"up on another button", onA, onB, {1, 1, 0}, {}},
                        Case{"up over nothing", onA, nowhere, {1, 1, 0}, {}},
                        Case{"down over nothing", nowhere, onA, {}, {}}}) {
    SCOPED_TRACE(c.name);
    a = b = {};
    input.PointerDown(1, Px(c.down));
    Frame();
    // Leaving the button on the way must not cost the click; only where the pointer goes up
    // decides.
    input.PointerMove(1, Px(nowhere));
    Frame();
    input.PointerUp(1, Px(c.up));
    Frame();
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(b, c.b);
  }
}

TEST_F(Pointers, InteractableFlagsAndCanvasGroupsDecideTheClick) {
  Counts a, behind;
  GameObject& under = Box("Under", {640, 360}, {1280, 720});
  under.AddComponent<Button>().onClick.Add([&] { ++behind.clicks; });
  GameObject& group = engine.CreateObject("Group", canvas);
  auto& g = group.AddComponent<CanvasGroup>();
  GameObject& ao = Control("A", {300, 300}, a, &group);
  auto& button = *ao.GetComponent<Button>();

  struct Case {
    const char* name;
    bool buttonOn, groupInteractable, groupBlocks;
    Counts a;
    int behind;
  };
  // The trigger gets down and up whatever the interactable flags say, and the click needs both
  // flags on. The tap still stops at A in those cases; only blocksRaycasts = false passes it on to
  // Under.
  for (const Case& c : {Case{"all on", true, true, true, {1, 1, 1}, 0},
                        Case{"button off: trigger still fires", false, true, true, {1, 1, 0}, 0},
                        Case{"group not interactable", true, false, true, {1, 1, 0}, 0},
                        Case{"group lets pointers through", true, true, false, {}, 1}}) {
    SCOPED_TRACE(c.name);
    a = behind = {};
    button.interactable = c.buttonOn;
    g.interactable = c.groupInteractable;
    g.blocksRaycasts = c.groupBlocks;
    Tap(1, {300, 300});
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(behind.clicks, c.behind);
  }
}

TEST_F(Pointers, ScriptedPressesActLikeAFingerOnThatObject) {
  Counts a;
  GameObject& ao = Control("A", {300, 300}, a);
  // No frame runs between the scripted calls and the checks, so their events must be delivered
  // before the call returns.
  EXPECT_TRUE(ui.ClickByPath("Canvas/A"));
  EXPECT_EQ(a, (Counts{1, 1, 1}));

  EXPECT_TRUE(ui.PressByPath("Canvas/A"));
  EXPECT_TRUE(ui.IsPressed(ao));
  EXPECT_EQ(a, (Counts{2, 1, 1}));
  EXPECT_TRUE(ui.ReleaseByPath("Canvas/A"));
  EXPECT_EQ(a, (Counts{2, 2, 2}));
  EXPECT_FALSE(ui.ReleaseByPath("Canvas/A")) << "nothing is held any more";

  SetControl(ao, false);
  // The result tells whether an active object was found at the path, not whether it reacted: a
  // disabled control gives true, an inactive or missing one false.
  EXPECT_TRUE(ui.ClickByPath("Canvas/A")) << "the object is there; it just ignores the press";
  EXPECT_EQ(a, (Counts{2, 2, 2}));

  ao.SetActive(false);
  EXPECT_FALSE(ui.ClickByPath("Canvas/A"));
  EXPECT_FALSE(ui.ClickByPath("Canvas/Missing"));
}

TEST_F(Pointers, KeysPressTheButtonTheyAreBoundToAndShowOnItsLabel) {
  Counts a;
  GameObject& ao = Control("A", {300, 300}, a);
  auto& k = ao.AddComponent<KeyBinding>();
  k.keys = {"Space", "j", "GamepadA"};
  // The KeyLabel child is looked up only after a frame, since the test does not create it itself.
  Frame();
  GameObject* label = ao.Find("KeyLabel");
  ASSERT_NE(label, nullptr);
  // The gamepad key stays out of the label until a gamepad is connected, and "j" is shown in upper
  // case.
  EXPECT_EQ(label->GetComponent<Text>()->text, "空格 / J");
  input.AddGamepad(7);
  Frame();
  EXPECT_EQ(label->GetComponent<Text>()->text, "空格 / J / 手柄A");

  // Two keys of one button act as one finger: down with the first, up with the last.
  input.KeyDown("space");
  input.KeyDown("GamepadA");
  Frame();
  EXPECT_EQ(a, (Counts{1, 0, 0}));
  input.KeyUp("Space");
  Frame();
  EXPECT_EQ(a, (Counts{1, 0, 0}));
  input.KeyUp("GamepadA");
  Frame();
  EXPECT_EQ(a, (Counts{1, 1, 1}));

  // Hidden buttons do not answer their keys.
  ao.SetActive(false);
  input.KeyDown("J");
  input.KeyUp("J");
  Frame();
  EXPECT_EQ(a, (Counts{1, 1, 1}));
}

// Records the calls that reach it, with their argument. Bindings name a method by text, and
// methods() supplies the table that maps such names to member functions.
struct Receiver : Component {
  std::vector<std::string> calls;
  void OnClick(std::string_view arg) { calls.push_back("OnClick:" + std::string(arg)); }
  void OnChange(std::string_view arg) { calls.push_back("OnChange:" + std::string(arg)); }
  const MethodTable& methods() const override {
    static const auto table =
        MethodTable::Of<Receiver>({{"OnClick", &Receiver::OnClick}, {"OnChange", &Receiver::OnChange}});
    return table;
  }
};

TEST_F(Pointers, TogglesSwitchExcludeEachOtherInAGroupAndCallBindings) {
  GameObject& holder = engine.CreateObject("Menu");
  auto& rx = holder.AddComponent<Receiver>();
  auto& group = canvas->AddComponent<ToggleGroup>();
  Toggle* t[2];
  GameObject* checks[2];
  for (int i = 0; i < 2; ++i) {
    GameObject& o = Box("T" + std::to_string(i), {200.f + 300 * i, 300}, {100, 100});
    // The parent is 100x100, so (50, 50) from its lower-left corner is its centre.
    checks[i] = &Box("Check", {50, 50}, {40, 40}, &o);
    t[i] = &o.AddComponent<Toggle>();
    t[i]->graphic = checks[i];
    t[i]->group = &group;
    t[i]->onValueChanged.Bind("Menu.OnChange");
  }
  Frame();
  EXPECT_FALSE(checks[0]->activeSelf());

  Tap(1, {200, 300});
  EXPECT_TRUE(t[0]->isOn);
  EXPECT_TRUE(checks[0]->activeSelf());
  Tap(1, {500, 300});
  EXPECT_FALSE(t[0]->isOn);
  EXPECT_TRUE(t[1]->isOn);
  EXPECT_FALSE(checks[0]->activeSelf());
  Tap(1, {500, 300});
  EXPECT_TRUE(t[1]->isOn) << "the group keeps one on";
  // The first tap gives one call. The second gives two, the old toggle going off before the new
  // one goes on. The third changes nothing and calls nothing.
  EXPECT_EQ(rx.calls, (std::vector<std::string>{"OnChange:true", "OnChange:false", "OnChange:true"}));

  // Button bindings: a path, the own object, an argument of its own, and a broken one that is reported.
  rx.calls.clear();
  GameObject& bo = Box("B", {900, 300}, {100, 100});
  bo.AddComponent<Receiver>();
  auto& button = bo.AddComponent<Button>();
  button.onClick.Bind("Menu.OnClick(Level2)");
  // With no object path the name is looked up on the button's own object, and with no parentheses
  // the argument is empty, hence "OnClick:" below.
  button.onClick.Bind("OnClick");
  button.onClick.Bind("Nobody.OnClick");
  Tap(1, {900, 300});
  EXPECT_EQ(rx.calls, (std::vector<std::string>{"OnClick:Level2"}));
  EXPECT_EQ(bo.GetComponent<Receiver>()->calls, (std::vector<std::string>{"OnClick:"}));
  // The binding to a missing object costs one log line and does not keep the other two from
  // running.
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("Nobody"), std::string::npos);
}

TEST_F(Pointers, ScrollListDragsAndWheelsAndHidesWhatIsOutside) {
  GameObject& list = Box("List", {640, 360}, {300, 200});
  auto& scroll = list.AddComponent<ScrollList>();
  GameObject& content = engine.CreateObject("Content", &list);
  content.AddComponent<RectTransform>();
  int clicks[5] = {};
  for (int i = 0; i < 5; ++i) {
    GameObject& item = engine.CreateObject("Item" + std::to_string(i), &content);
    auto& rt = item.AddComponent<RectTransform>();
    // Both anchors sit on the parent's top edge, from left to right, so the width follows the
    // parent and only the height of 80 is the item's own.
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 80};
    item.AddComponent<Image>().sprite = "item" + std::to_string(i) + ".svg";
    item.AddComponent<Button>().onClick.Add([&clicks, i] { ++clicks[i]; });
  }
  // Viewport y 260..460; padding 10, items 80 high, 10 apart: item i spans 370-90i .. 450-90i.
  Frame();
  // Padding, items and gaps make 460, of which 200 fit in the viewport, leaving 260 to scroll.
  // Item 2 spans 190..270 and shows 10 at the bottom; item 3 spans 100..180 and shows nothing.
  EXPECT_FLOAT_EQ(scroll.maxPosition(), 20 + 5 * 80 + 4 * 10 - 200);
  EXPECT_NE(device.Image("item2.svg"), nullptr) << "partly inside";
  EXPECT_EQ(device.Image("item3.svg"), nullptr) << "wholly outside";
  const PixelRect r0 = ui.PixelRectOf(*content.GetChild(0));
  EXPECT_FLOAT_EQ(r0.x, 500);
  EXPECT_FLOAT_EQ(r0.w, 280) << "stretched across, inside the padding";
  EXPECT_FLOAT_EQ(r0.y, 720 - 450);

  Tap(1, {640, 140});  // where item 3 lies, outside the viewport
  EXPECT_EQ(clicks[3], 0);

  // The press starts on item 1, at 280..360. The content follows the finger by 150, so item 1 is
  // at 430..510 and still under the release at 450; the click must be dropped because of the drag.
  input.PointerDown(1, Px({640, 300}));
  Frame();
  input.PointerMove(1, Px({640, 380}));
  Frame();
  // The last move and the up share a frame, and the remaining 70 must still count.
  input.PointerMove(1, Px({640, 450}));
  input.PointerUp(1, Px({640, 450}));
  Frame();
  EXPECT_FLOAT_EQ(scroll.position, 150);
  EXPECT_EQ(clicks[1], 0) << "a drag is no click";
  // Item 3 now spans 250..330.
  Tap(1, {640, 290});  // item 3 moved up by 150
  EXPECT_EQ(clicks[3], 1);

  // Ten notches overshoot and the position stops at the maximum. The overshoot is not remembered,
  // so one notch back moves a full step at once.
  input.Wheel(Px({640, 360}), -10);
  Frame();
  EXPECT_FLOAT_EQ(scroll.position, scroll.maxPosition());
  input.Wheel(Px({640, 360}), 1);
  Frame();
  EXPECT_FLOAT_EQ(scroll.position, scroll.maxPosition() - scroll.wheelStep);
}

}  // namespace
}  // namespace wl::uitest
