// The paper plane and its marker line.
#include "content/Registry.h"
#include "content/Tuning.h"
#include "content/prefabs/Kit.h"
#include "content/prefabs/Prefabs.h"
#include "engine/LineRenderer.h"
#include "game/plane/PlaneController.h"

namespace wl::content::prefabs {

namespace {

void BuildPlane(GameObject& root) {
  // How it glides (mass, gravity scale, drag) is tuned; see the tuning file's "plane".
  const Tuning& tuning = GetTuning(root.engine());
  root.SetTag("Plane");
  OnLayer(root, "Plane");
  auto& body = AddBody(root, BodyType::Dynamic, tuning.plane.gravityScale, tuning.plane.mass);
  body.SetLinearDrag(tuning.plane.drag);
  // The controller turns the nose along the path itself; contacts must not spin it.
  body.SetFreezeRotation(true);
  // Slim, so that only a plane that lies flat on the ground counts as landed,
  // and frictionless, so that a landed plane slides on at the dying wind.
  AddBox(root, {0.7f, 0.14f}, {0, -0.03f});
  Sprite(root, "plane/plane.svg", "Foreground", 5);

  // The marker: drawn in world space from the plane down to the ground line
  // while the plane is above the view.
  GameObject& marker = Child(root, "MarkerLine");
  auto& line = marker.AddComponent<LineRenderer>();
  line.useWorldSpace = true;
  line.width = 0.06f;
  line.color = Color{1, 1, 1, 0.75f};
  line.sortingLayer = "Foreground";
  line.sortingOrder = 4;
  line.SetPositionCount(2);
  line.SetEnabled(false);

  auto& pc = root.AddComponent<PlaneController>();
  pc.line = &line;
  pc.levelGroundLines = tuning.groundLines;
}

}  // namespace

void RegisterPlanePrefabs(Registry& r) { r.AddPrefab("Plane", BuildPlane); }

}  // namespace wl::content::prefabs
