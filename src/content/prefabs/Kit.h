#pragma once
// Small helpers the prefab builders share: children, sprites, bodies and
// colliders with the values every builder would otherwise repeat.
#include <string>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"

namespace wl::content::prefabs {

/// A new child of `parent` at `local`.
inline GameObject& Child(GameObject& parent, const std::string& name, Vec2 local = {}) {
  GameObject& o = parent.engine().CreateObject(name, &parent);
  o.transform().SetLocalPosition(local);
  return o;
}

/// Puts `o` on the named physics layer; an unknown name leaves it on Default.
inline void OnLayer(GameObject& o, const char* layer) {
  const int l = o.engine().LayerFromName(layer);
  if (l >= 0) o.SetLayer(l);
}

/// The mask of the named layers (unknown names are left out).
inline uint32_t Mask(Engine& e, std::initializer_list<const char*> layers) {
  uint32_t m = 0;
  for (const char* n : layers) m |= LayerBit(e.LayerFromName(n));
  return m;
}

inline SpriteRenderer& Sprite(GameObject& o, std::string art, const char* sortingLayer = "Default", int order = 0) {
  auto& s = o.AddComponent<SpriteRenderer>();
  s.sprite = std::move(art);
  s.sortingLayer = sortingLayer;
  s.sortingOrder = order;
  return s;
}

inline Body& AddBody(GameObject& o, BodyType type, float gravityScale = 1, float mass = 1) {
  auto& b = o.AddComponent<Body>();
  b.SetType(type);
  b.SetMass(mass);
  b.SetGravityScale(gravityScale);
  return b;
}

inline BoxCollider& AddBox(GameObject& o, Vec2 size, Vec2 offset = {}, bool trigger = false, float friction = 0) {
  auto& c = o.AddComponent<BoxCollider>();
  c.SetSize(size);
  c.SetOffset(offset);
  c.SetIsTrigger(trigger);
  c.SetFriction(friction);
  return c;
}

}  // namespace wl::content::prefabs
