/*
 * Turns binding strings written in data into calls on game objects, and gives the UI components
 * their field lists and their small amount of behaviour. A binding is split by one parser, which
 * both the check and the real call use, so a string is read the same way in either. Canvases and
 * key bindings register with the UI while enabled and unregister when disabled. A toggle's click
 * goes through its group's rule, then the state change, the graphic and the other members, and
 * ends with its own event. Key labels are built once and then rewritten when the keys or the
 * presence of a gamepad change.
 */
#include <cctype>

#include "engine/ContentError.h"
#include "engine/Fields.h"
#include "engine/Input.h"
#include "engine/UI.h"
#include "ui/Alignment.h"

namespace wl {

// ---- Bindings from data ----------------------------------------------------------

bool detail::ParseBinding(std::string_view text, BindingParts& out) {
  out = {};
  // The argument first: it may hold dots of its own ("Menu.Load(level.json)").
  if (const size_t open = text.find('('); open != std::string_view::npos && text.back() == ')') {
    // For "Menu.Load(level.json)" the bracket is at 9 and the size is 21, so 21 - 9 - 2 = 10
    // characters are taken: "level.json". What remains is "Menu.Load".
    out.arg = text.substr(open + 1, text.size() - open - 2);
    // Kept apart from the text of the argument, because "Go()" has an argument that is empty,
    // which differs from having none.
    out.hasArg = true;
    text = text.substr(0, open);
  }
  out.method = text;
  // Splits at the last dot, so a path may hold dots itself: "A.B.Go" gives path "A.B" and method
  // "Go". With no dot the path stays empty, which the callers take as the owner itself. ".Go" and
  // "Menu." are both refused.
  if (const size_t dot = text.rfind('.'); dot != std::string_view::npos) {
    out.path = text.substr(0, dot);
    out.method = text.substr(dot + 1);
    if (out.path.empty()) return false;
  }
  return !out.method.empty();
}

// Checks a binding without calling it and returns the complaint, or an empty string when it would
// resolve. The caller supplies the lookup, so paths can be resolved against something other than
// the running engine's objects.
std::string detail::BindingProblem(GameObject& owner, std::string_view binding,
                                   const std::function<GameObject*(std::string_view path)>& find) {
  BindingParts parts;
  if (!ParseBinding(binding, parts))
    return "\"" + std::string(binding) + "\" names no method: expected \"Method\" or \"ObjectPath.Method\", either with \"(arg)\"";
  GameObject* target = parts.path.empty() ? &owner : find(parts.path);
  if (!target) return "\"" + std::string(binding) + "\": no object \"" + std::string(parts.path) + "\"";
  if (!AnswersTo(*target, parts.method))
    return "\"" + std::string(binding) + "\": no component of \"" + target->name() + "\" has a method \"" +
           std::string(parts.method) + "\"";
  return {};
}

// Parses and looks up the target anew on each call, so nothing is cached that could outlive its
// object. Each failure is logged with the binding and its owner, and gives false instead of
// throwing.
bool detail::InvokeBinding(GameObject& owner, const std::string& binding, std::string_view arg) {
  BindingParts parts;
  if (!ParseBinding(binding, parts)) {
    owner.engine().Log("UI binding \"" + binding + "\" on \"" + owner.name() + "\": names no method");
    return false;
  }
  GameObject* target = &owner;
  if (!parts.path.empty()) {
    target = owner.engine().FindIncludingInactive(parts.path);
    if (!target) {
      owner.engine().Log("UI binding \"" + binding + "\" on \"" + owner.name() + "\": no object \"" +
                         std::string(parts.path) + "\"");
      return false;
    }
  }
  // An argument written in the binding wins over the one the event passes, even when it is empty.
  if (target->SendMessage(parts.method, parts.hasArg ? parts.arg : arg)) return true;
  owner.engine().Log("UI binding \"" + binding + "\" on \"" + owner.name() + "\": no component of \"" +
                     target->name() + "\" answers \"" + std::string(parts.method) + "\"");
  return false;
}

// ---- Fields ----------------------------------------------------------------------

void Canvas::Describe(Fields& f) {
  f.Int("sortingOrder", sortingOrder);
  f.Vector("referenceResolution", referenceResolution);
  f.Float("matchWidthOrHeight", matchWidthOrHeight);
}

void RectTransform::Describe(Fields& f) {
  f.Vector("anchorMin", anchorMin);
  f.Vector("anchorMax", anchorMax);
  f.Vector("pivot", pivot);
  f.Vector("anchoredPosition", anchoredPosition);
  f.Vector("sizeDelta", sizeDelta);
}

void CanvasGroup::Describe(Fields& f) {
  f.Float("alpha", alpha);
  f.Bool("interactable", interactable);
  f.Bool("blocksRaycasts", blocksRaycasts);
}

void Image::Describe(Fields& f) {
  f.String("sprite", sprite);
  f.Colour("color", color);
  f.Float("fillAmount", fillAmount);
  f.Bool("preserveAspect", preserveAspect);
  f.Bool("raycastTarget", raycastTarget);
}

void Text::Describe(Fields& f) {
  f.String("text", text);
  f.Int("fontSize", fontSize);
  f.Colour("color", color);
  f.String("alignment", alignment);
  // Checked after the field call, on whatever value the member then holds. The match is exact,
  // case included: "upperLeft" throws.
  if (!ui::ParseAlignment(alignment))
    throw ContentError("Text.alignment: unknown alignment \"" + alignment +
                       "\"; expected UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, "
                       "MiddleRight, LowerLeft, LowerCenter or LowerRight");
  f.Bool("wrap", wrap);
  f.Bool("bold", bold);
  f.Bool("raycastTarget", raycastTarget);
}

void Shadow::Describe(Fields& f) {
  f.Colour("effectColor", effectColor);
  f.Vector("effectDistance", effectDistance);
}

void Selectable::Describe(Fields& f) {
  f.Bool("interactable", interactable);
  f.Colour("normalColor", normalColor);
  f.Colour("pressedColor", pressedColor);
  f.Colour("disabledColor", disabledColor);
}

void Button::Describe(Fields& f) {
  Selectable::Describe(f);
  f.StringList("onClick", onClick.bindings);
}

void Toggle::Describe(Fields& f) {
  Selectable::Describe(f);
  f.Bool("isOn", isOn);
  f.StringList("onValueChanged", onValueChanged.bindings);
  f.Object("graphic", graphic);
  f.Ref("group", group);
}

void ToggleGroup::Describe(Fields& f) { f.Bool("allowSwitchOff", allowSwitchOff); }

void EventTrigger::Describe(Fields& f) {
  f.StringList("onPointerDown", onPointerDown.bindings);
  f.StringList("onPointerUp", onPointerUp.bindings);
}

void ScrollList::Describe(Fields& f) {
  f.Object("content", content);
  f.Bool("layoutContent", layoutContent);
  f.Float("spacing", spacing);
  f.Float("padding", padding);
  f.Float("wheelStep", wheelStep);
  f.Float("position", position);
}

void KeyBinding::Describe(Fields& f) {
  f.StringList("keys", keys);
  f.Bool("showLabel", showLabel);
}

// ---- Canvas ----------------------------------------------------------------------

void Canvas::OnEnable() {
  if (UI* ui = engine().TryGet<UI>()) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
  if (UI* ui = engine().TryGet<UI>()) ui->RemoveCanvas(*this);
}

// ---- Selectables -----------------------------------------------------------------

bool Selectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  // Starts at the object itself and climbs to the root, so one enabled group that is not
  // interactable blocks everything beneath it. A disabled group has no say.
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
      if (g->enabled() && !g->interactable) return false;
  return true;
}

// Setting the present value again does nothing and raises no event.
void Toggle::SetIsOn(bool on) {
  if (isOn == on) return;
  // Set before any handler runs, so a handler that reads this toggle sees the new state.
  isOn = on;
  SyncGraphic();
  if (on && group) {
    // Rare (a click), so a scan beats keeping every group's member list in step.
    ToggleGroup* g = group.get();
    for (GameObject* o : engine().objects()) {
      if (o->destroyRequested()) continue;
      // The nested call passes false and so never scans the group again. If B is switched on while
      // A is on, A's handlers hear false first, then B's hear true.
      for (Toggle* t : o->GetComponents<Toggle>())
        if (t != this && t->group == g && t->isOn) t->SetIsOn(false);
    }
  }
  onValueChanged.Invoke(gameObject(), on);
}

// Raises no event and leaves the other members of the group as they are, so a caller using it in a
// group must keep the group consistent itself.
void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  SyncGraphic();
}

void Toggle::Clicked() {
  // The rule binds clicks alone: SetIsOn(false) from code can still leave the group with nothing
  // on.
  if (isOn && group && !group->allowSwitchOff) return;
  SetIsOn(!isOn);
}

void Toggle::SyncGraphic() {
  // Runs each frame through Update, so SetActive is called just when the graphic differs from
  // isOn.
  if (GameObject* g = graphic.get(); g && g->activeSelf() != isOn) g->SetActive(isOn);
}

void Toggle::OnEnable() { SyncGraphic(); }

// The game may write isOn directly; the graphic follows on the next frame.
void Toggle::Update(float) { SyncGraphic(); }

// ---- KeyBinding ------------------------------------------------------------------

std::string KeyBinding::DisplayName(std::string_view key) {
  // Names are compared in lower case, while what is shown is cut from the key as it was written.
  const std::string k = ui::Lower(key);
  if (k == "space") return "空格";
  if (k == "return" || k == "enter" || k == "keypad enter") return "回车";
  if (k == "escape") return "Esc";
  if (k == "up") return "↑";
  if (k == "down") return "↓";
  if (k == "left") return "←";
  if (k == "right") return "→";
  // An empty name means the key is left out of the label; RefreshLabel skips it.
  if (k == "ac back") return "";
  if (k.rfind("gamepad", 0) == 0) {
    // Drops the 7 letters of "gamepad": "GamepadA" keeps "A", and the four directions become
    // arrows instead.
    std::string rest(key.substr(7));
    if (k == "gamepaddpadup") rest = "↑";
    else if (k == "gamepaddpaddown") rest = "↓";
    else if (k == "gamepaddpadleft") rest = "←";
    else if (k == "gamepaddpadright") rest = "→";
    return "手柄" + rest;
  }
  std::string out(key);
  // Only a single byte is raised, "a" to "A"; longer names and multi-byte UTF-8 characters stay as
  // written.
  if (out.size() == 1) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

void KeyBinding::Awake() {
  // A "KeyLabel" that is already there is kept with its own look, and RefreshLabel writes into its
  // Text.
  if (!showLabel || gameObject().Find("KeyLabel")) return;
  GameObject& label = engine().CreateObject("KeyLabel", &gameObject());
  label.SetLayer(gameObject().layer());
  label.AddComponent<RectTransform>().AnchorAt({1, 0}, {-6, 6}, {160, 26});
  Text& t = label.AddComponent<Text>();
  t.fontSize = 18;
  t.color = {1, 1, 1, 0.9f};
  t.alignment = "LowerRight";
  t.wrap = false;
  t.raycastTarget = false;
  label.AddComponent<Shadow>().effectColor = {0, 0, 0, 0.6f};
  // Filled as if no gamepad were present; Update rewrites it once Input reports one.
  RefreshLabel(false);
}

void KeyBinding::RefreshLabel(bool gamepads) {
  // Remembered before the label is looked up, so an object without a usable label is not searched
  // again each frame.
  labelGamepads_ = gamepads ? 1 : 0;
  labelKeys_ = keys;
  GameObject* label = gameObject().Find("KeyLabel");
  Text* t = label ? label->GetComponent<Text>() : nullptr;
  if (!t) return;
  std::string s;
  for (const std::string& k : keys) {
    // With "space" and "GamepadA" the label reads "空格" without a gamepad and "空格 / 手柄A" with one.
    if (!gamepads && ui::Lower(k).rfind("gamepad", 0) == 0) continue;
    const std::string name = DisplayName(k);
    if (name.empty()) continue;
    if (!s.empty()) s += " / ";
    s += name;
  }
  t->text = s;
}

void KeyBinding::Update(float) {
  if (!showLabel) return;
  const Input* in = engine().TryGet<Input>();
  const int pads = in && in->gamepadCount() > 0 ? 1 : 0;
  // Comparing the key list as well lets the game change keys at run time and have the label
  // follow.
  if (pads != labelGamepads_ || keys != labelKeys_) RefreshLabel(pads != 0);
}

void KeyBinding::OnEnable() {
  if (UI* ui = engine().TryGet<UI>()) ui->AddBinding(*this);
}

void KeyBinding::OnDisable() {
  if (UI* ui = engine().TryGet<UI>()) ui->RemoveBinding(*this);
  // Emptied so that nothing held at the moment of disabling carries over to the next enable.
  held_.clear();
}

}  // namespace wl
