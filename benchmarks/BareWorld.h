#pragma once
// A copy of a Box2D world, body for body and fixture for fixture, with no
// listener, no filter and nothing written back: what the solver alone costs
// for the same problem.
#include <box2d/box2d.h>

namespace wl::bench {

inline void CopyWorld(const b2World& from, b2World& to) {
  for (b2Body* b = to.GetBodyList(); b;) {
    b2Body* next = b->GetNext();
    to.DestroyBody(b);
    b = next;
  }
  to.SetGravity(from.GetGravity());
  to.SetAllowSleeping(from.GetAllowSleeping());
  for (const b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
    b2BodyDef def;
    def.type = b->GetType();
    def.position = b->GetPosition();
    def.angle = b->GetAngle();
    def.linearVelocity = b->GetLinearVelocity();
    def.angularVelocity = b->GetAngularVelocity();
    def.linearDamping = b->GetLinearDamping();
    def.angularDamping = b->GetAngularDamping();
    def.gravityScale = b->GetGravityScale();
    def.fixedRotation = b->IsFixedRotation();
    def.bullet = b->IsBullet();
    def.awake = b->IsAwake();
    def.allowSleep = b->IsSleepingAllowed();
    def.enabled = b->IsEnabled();
    b2Body* copy = to.CreateBody(&def);
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.density = f->GetDensity();
      fd.isSensor = f->IsSensor();
      fd.filter = f->GetFilterData();
      copy->CreateFixture(&fd);
    }
    if (def.type == b2_dynamicBody) {
      b2MassData md;
      b->GetMassData(&md);
      copy->SetMassData(&md);
    }
  }
}

}  // namespace wl::bench
