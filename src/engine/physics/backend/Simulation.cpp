#include "engine/physics/backend/Simulation.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeDescription.h"
#include "engine/physics/backend/BulletMath.h"
#include "engine/physics/backend/ShapeFactory.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::detail {
namespace {

// Below these speeds (units per second, radians per second) for two seconds a body sleeps.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
constexpr float kSmallestMass = 1e-6f;

const ObjectTag* TagOf(const btCollisionObject* object) { return static_cast<const ObjectTag*>(object->getUserPointer()); }

// The collider record a contact's wrapper stands for: the leaf shape's own record, or (for a
// triangle of a mesh) the record of the mesh it belongs to.
const ColliderRecord* RecordOf(const btCollisionObjectWrapper* wrap) {
  for (; wrap != nullptr; wrap = wrap->m_parent) {
    if (const void* record = wrap->getCollisionShape()->getUserPointer()) return static_cast<const ColliderRecord*>(record);
  }
  return nullptr;
}

bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                      const btCollisionObjectWrapper* wrap1, int, int) {
  const ColliderRecord* a = RecordOf(wrap0);
  const ColliderRecord* b = RecordOf(wrap1);
  // A trigger's points push nothing: their materials are never read.
  if (a == nullptr || b == nullptr || a->isTrigger || b->isTrigger) return false;
  const PhysicsMaterial& ma = a->material;
  const PhysicsMaterial& mb = b->material;
  point.m_combinedFriction =
      std::max(CombineMaterialValue(ma.friction, ma.frictionCombine, mb.friction, mb.frictionCombine), 0.f);
  // Above 1 a bounce would add energy.
  point.m_combinedRestitution =
      std::clamp(CombineMaterialValue(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine), 0.f, 1.f);
  return true;
}

// Bullet's damping keeps (1 - d)^t of the velocity after t seconds; drag slows by
// 1 / (1 + drag * step) per step. This is the damping that does the same at this step length.
float DampingFor(float drag, float step) {
  if (drag <= 0 || step <= 0) return 0;
  return std::clamp(1.f - std::pow(1.f + drag * step, -1.f / step), 0.f, 1.f);
}

btVector3 Unlocked(const std::array<bool, 3>& frozen) {
  return {frozen[0] ? 0.f : 1.f, frozen[1] ? 0.f : 1.f, frozen[2] ? 0.f : 1.f};
}

// Whether two values hold the same bits: the quick checks ask whether a transform still holds
// what the world wrote or read, not whether it lies at an equal place.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A top-level body's transform takes its simulated placement, which the world notes as what it
// wrote (the transform normalizes the rotation).
void WriteTopLevel(BodyRecord& b) {
  const btTransform& placement = b.body->getWorldTransform();
  Transform& transform = *b.transform;
  transform.SetLocalPosition(ToGlm(placement.getOrigin()));
  transform.SetLocalRotation(ToGlm(placement.getRotation()));
  b.written = {transform.localPosition(), transform.localRotation()};
}

btTransform LonePlacement(const ColliderRecord& c, const Pose& pose) {
  return ToBullet(pose.position + pose.rotation * c.center, pose.rotation);
}

}  // namespace

// Layers decide through the proxies' group and mask. The parts of one body never meet, nor do
// two colliders of one object: neither can ever move against the other. The Bullet object's
// own indexes say which body and which object (0: none), so that the test reads no record.
class PairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
        (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) {
      return false;
    }
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (o0->getUserIndex() != 0 && o0->getUserIndex() == o1->getUserIndex()) return false;
    return o0->getUserIndex2() == 0 || o0->getUserIndex2() != o1->getUserIndex2();
  }
};

// Two Bullet objects stand for one body or for one object only once a lone collider follows a
// body or shares its object with another collider. Until such a collider joins, the pair cache's
// own layer test is the whole filter, and costs no call.
bool NeedsPairFilter(const ColliderRecord& c) {
  if (c.tag.body != nullptr) return true;
  for (const auto& component : c.gameObject->components()) {
    if (component.get() != c.collider && dynamic_cast<const Collider*>(component.get()) != nullptr) return true;
  }
  return false;
}

// What the pair filter reads of a Bullet object: the body it is or follows, and (for a lone
// collider's object) the collider's object, by their handles' slots.
void SetFilterIndexes(btCollisionObject& object, const ObjectTag& tag) {
  object.setUserIndex(tag.body != nullptr ? static_cast<int>(tag.body->rigidbody->id().index) : 0);
  object.setUserIndex2(tag.collider != nullptr ? static_cast<int>(tag.collider->gameObject->id().index) : 0);
}

Pose ChainPoseOf(const Transform& t) {
  Pose p{t.localPosition(), t.localRotation(), t.localScale()};
  for (const Transform* a = t.parent(); a != nullptr; a = a->parent()) {
    p.position = a->localPosition() + a->localRotation() * (a->localScale() * p.position);
    p.rotation = a->localRotation() * p.rotation;
    p.scale = a->localScale() * p.scale;
  }
  return p;
}

Simulation::Simulation()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      filter_(std::make_unique<PairFilter>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                        configuration_.get())) {
  layerRows_.fill(0xFFFFFFFFu);
  world_->setGravity(btVector3(0, -9.81f, 0));
  // Static objects never move in Bullet's eyes (a collider that moves becomes kinematic), so
  // their bounding boxes need no refresh each step.
  world_->setForceUpdateAllAabbs(false);
  gContactAddedCallback = CombineMaterials;
}

Simulation::~Simulation() {
  for (auto& c : colliders_) {
    if (c->inWorld) world_->removeRigidBody(c->object.get());
  }
  for (auto& b : bodies_) {
    if (b->inWorld) world_->removeRigidBody(b->body.get());
  }
  bodies_.clear();
  colliders_.clear();
  if (gContactAddedCallback == CombineMaterials) gContactAddedCallback = nullptr;
}

// ---- registration ---------------------------------------------------------------------------

ColliderRecord* Simulation::AddCollider(Collider& collider) {
  auto record = colliderRecords_.Make();
  record->collider = &collider;
  record->gameObject = &collider.gameObject();
  record->transform = &collider.transform();
  record->colliderId = collider.id();
  record->material = collider.material();
  record->serial = nextSerial_++;
  record->index = colliders_.size();
  colliders_.push_back(std::move(record));
  carried_.push_back(0);
  return colliders_.back().get();
}

void Simulation::RemoveCollider(ColliderRecord* c) {
  tracker_.Forget(c->serial);
  if (c->part && c->body != nullptr) {
    DismantleBody(*c->body);
    std::erase(c->body->parts, c);
  }
  if (c->inWorld) world_->removeRigidBody(c->object.get());
  const size_t index = c->index;
  std::swap(colliders_[index], colliders_.back());
  colliders_[index]->index = index;
  colliders_.pop_back();
  carried_[index] = carried_.back();
  carried_.pop_back();
}

BodyRecord* Simulation::AddBody(Rigidbody& rigidbody) {
  const GameObject* object = &rigidbody.gameObject();
  if (bodyByObject_.contains(object)) {
    Log::Warning("'{}' has more than one enabled Rigidbody; only the first takes part in physics.", object->name());
    return nullptr;
  }
  auto record = bodyRecords_.Make();
  BodyRecord& b = *record;
  b.rigidbody = &rigidbody;
  b.gameObject = object;
  b.transform = &rigidbody.transform();
  b.serial = nextSerial_++;
  b.index = bodies_.size();
  b.tag.body = &b;
  const Pose pose = PoseOf(rigidbody.transform());
  b.written = {pose.position, pose.rotation};
  btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass(), nullptr, &emptyShape_);
  info.m_startWorldTransform = ToBullet(pose.position, pose.rotation);
  b.body = bulletBodies_.Make(info);
  b.body->setUserPointer(&b.tag);
  SetFilterIndexes(*b.body, b.tag);
  b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  b.body->setSleepingThresholds(kSleepLinear, kSleepAngular);
  // Room made here, when the body joins, so that the steps after it do not allocate: for its
  // colliders (a few at most, as a rule) and for its place among the bodies written back.
  b.parts.reserve(4);
  bodyByObject_.emplace(object, &b);
  bodiesChanged_ = true;
  bodies_.push_back(std::move(record));
  writeOrder_.reserve(bodies_.size());
  return &b;
}

void Simulation::RemoveBody(BodyRecord* b) {
  DismantleBody(*b);
  for (auto& c : colliders_) {
    if (c->body != b) continue;
    // They stay registered and become lone colliders at the next sync.
    c->body = nullptr;
    c->listeners.Forget();
    c->part = false;
    c->onBodyObject = false;
    c->childIndex = -1;
    c->tag.body = nullptr;
    if (c->object) SetFilterIndexes(*c->object, c->tag);
    c->shapeDirty = true;
  }
  bodyByObject_.erase(b->gameObject);
  bodiesChanged_ = true;
  const size_t index = b->index;
  std::swap(bodies_[index], bodies_.back());
  bodies_[index]->index = index;
  bodies_.pop_back();
}

// ---- sync: scene to simulation ----------------------------------------------------------------

BodyRecord* Simulation::FindBody(const Transform& start) const {
  if (bodyByObject_.empty()) return nullptr;
  for (const Transform* t = &start; t != nullptr; t = t->parent()) {
    auto it = bodyByObject_.find(&t->gameObject());
    if (it != bodyByObject_.end()) return it->second;
  }
  return nullptr;
}

void Simulation::Sync(float step) {
  bool layersChanged = GameObject::layerChanges() != layerChangesSeen_;
  layerChangesSeen_ = GameObject::layerChanges();
  if (layersDirty_) {
    // A layer that matches nothing makes every object rejoin with its new mask.
    for (auto& c : colliders_) c->layer = -1;
    for (auto& b : bodies_) b->layer = -1;
    layersDirty_ = false;
    layersChanged = true;
  }
  // A body's only collider on its own object (a ball's) is synced with the body, from the same
  // transform.
  for (size_t i = 0; i < colliders_.size(); ++i) {
    if (carried_[i] != 0) continue;
    ColliderRecord& c = *colliders_[i];
    if (!SyncPartInPlace(c, layersChanged) && !LoneInPlace(c, layersChanged)) SyncCollider(c);
  }
  bodiesChanged_ = false;
  for (size_t i = 0; i < bodies_.size(); ++i) {
    BodyRecord& b = *bodies_[i];
    if (SyncBodyInPlace(b, step, layersChanged)) continue;
    // The full sync reads the body's colliders as they stand: its only one first, then.
    if (ColliderRecord* only = b.tag.only; only != nullptr && !SyncPartInPlace(*only, layersChanged)) {
      SyncCollider(*only);
    }
    SyncBody(b, step);
  }
}

// The common cases, taken before the full syncs: a collider that is its body's shape on the
// body's own top-level object, unchanged but for its placement (which the body's sync reads),
// and a top-level body whose transform, layer, shape and properties are as the world left them,
// with its only collider (if it has one) unchanged too. While no object's layer has changed,
// neither reads the object.
bool Simulation::SyncPartInPlace(ColliderRecord& c, bool layersChanged) {
  if (!c.onBodyObject || c.shapeDirty) return false;
  const Transform& t = *c.transform;
  if (t.parent() != nullptr || !SameBits(t.localScale(), c.builtScale)) return false;
  c.pose = Pose{t.localPosition(), t.localRotation(), t.localScale()};
  if (layersChanged) c.layer = c.gameObject->layer();
  return true;
}

// A lone collider (scenery, a trigger) whose object stands as it stood, as the collider was
// built: there is nothing to do. While no body has joined or left the world, none can have come
// to carry it (a new parent would show in its transform).
bool Simulation::LoneInPlace(const ColliderRecord& c, bool layersChanged) const {
  if (c.part || !c.inWorld || c.shapeDirty || bodiesChanged_) return false;
  const Transform& t = *c.transform;
  return t.parent() == nullptr && SameBits(t.localPosition(), c.pose.position) &&
         SameBits(t.localRotation(), c.pose.rotation) && SameBits(t.localScale(), c.builtScale) &&
         (!layersChanged || c.gameObject->layer() == c.layer);
}

bool Simulation::SyncBodyInPlace(BodyRecord& b, float step, bool layersChanged) {
  if (!b.inWorld || b.shapeDirty || b.compound || b.propertiesDirty || step != b.dampingStep || b.hasMovePosition ||
      b.hasMoveRotation) {
    return false;
  }
  const Transform& t = *b.transform;
  if (t.parent() != nullptr || !SameBits(t.localPosition(), b.written.position) ||
      !SameBits(t.localRotation(), b.written.rotation) || (layersChanged && b.gameObject->layer() != b.layer)) {
    return false;
  }
  if (ColliderRecord* only = b.tag.only) {
    if (only->shapeDirty || !SameBits(t.localScale(), only->builtScale)) return false;
    only->layer = b.layer;  // the same object's
  }
  b.preStepVelocity = ToGlm(b.body->getLinearVelocity());
  return true;
}

void Simulation::SyncCollider(ColliderRecord& c) {
  const Collider& collider = *c.collider;
  const Pose pose = PoseOf(*c.transform);
  // A body on the collider's own object is the nearest there can be: no need to look up.
  BodyRecord* body = c.body != nullptr && c.body->transform == c.transform ? c.body : FindBody(*c.transform);
  const bool wantsPart = body != nullptr && !collider.isTrigger() && !c.isMesh;
  if (c.shapeDirty || pose.scale != c.builtScale || body != c.body || wantsPart != c.part) {
    RebuildCollider(c, pose, body);
  }
  const int layer = c.gameObject->layer();
  if (c.part || !c.object) {
    c.pose = pose;
    c.layer = layer;
    return;
  }
  if (layer != c.layer && c.inWorld) {
    world_->removeRigidBody(c.object.get());
    c.inWorld = false;
  }
  if (!c.inWorld) {
    if (!pairFilterOn_ && NeedsPairFilter(c)) {
      world_->getPairCache()->setOverlapFilterCallback(filter_.get());
      pairFilterOn_ = true;
    }
    const btTransform placement = LonePlacement(c, pose);
    c.object->setWorldTransform(placement);
    c.object->setInterpolationWorldTransform(placement);
    AddToWorld(*c.object, layer);
    c.inWorld = true;
  } else if (pose.position != c.pose.position || pose.rotation != c.pose.rotation) {
    if (!c.moving) MakeMoving(c);
    // The interpolation transform keeps the old placement: Bullet works out the velocity from
    // the two when the step begins.
    c.object->setWorldTransform(LonePlacement(c, pose));
  }
  c.layer = layer;
  c.pose = pose;
}

void Simulation::RebuildCollider(ColliderRecord& c, const Pose& pose, BodyRecord* body) {
  if (c.part && c.body != nullptr) {
    DismantleBody(*c.body);
    std::erase(c.body->parts, &c);
  }
  c.part = false;
  c.onBodyObject = false;
  c.childIndex = -1;
  if (c.inWorld) world_->removeRigidBody(c.object.get());
  c.inWorld = false;
  c.object.reset();

  const Collider& collider = *c.collider;
  ShapeDescription description;
  collider.DescribeShape(description);
  std::string problem;
  const bool fieldsChanged = c.shapeDirty;
  c.shape = BuildShape(description, pose.scale, c.mesh, problem);
  c.shapeDirty = false;
  c.builtScale = pose.scale;
  c.isTrigger = collider.isTrigger();
  c.isMesh = description.kind == ShapeKind::Mesh;
  c.center = ScaledCenter(description, pose.scale);
  c.body = body;
  c.listeners.Forget();
  c.tag = ObjectTag{body, &c};
  if (!c.shape) {
    if (fieldsChanged) {
      Log::Error("The {} of '{}' takes no part in physics: {}.", collider.type().name, collider.gameObject().name(),
                 problem);
    }
    return;
  }
  c.shape->setUserPointer(&c);

  if (body != nullptr && c.isMesh && !body->rigidbody->isKinematic() && !c.warnedMeshOnBody) {
    c.warnedMeshOnBody = true;
    Log::Warning("The MeshCollider of '{}' cannot move a dynamic body; it follows its transform instead.",
                 collider.gameObject().name());
  }
  if (body != nullptr && !c.isTrigger && !c.isMesh) {
    c.part = true;
    c.onBodyObject = body->transform == c.transform;
    body->parts.push_back(&c);
    DismantleBody(*body);
    return;
  }

  btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, c.shape.get());
  info.m_startWorldTransform = LonePlacement(c, pose);
  c.object = bulletBodies_.Make(info);
  c.object->setUserPointer(&c.tag);
  SetFilterIndexes(*c.object, c.tag);
  // A follower of a body moves with it from the start.
  c.moving = body != nullptr;
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  flags |= c.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  c.object->setCollisionFlags(flags);
  if (c.moving) c.object->setActivationState(DISABLE_DEACTIVATION);
  c.layer = -1;  // joins the world in SyncCollider
}

void Simulation::MakeMoving(ColliderRecord& c) {
  const bool wasInWorld = c.inWorld;
  if (wasInWorld) world_->removeRigidBody(c.object.get());
  c.object->setCollisionFlags((c.object->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                              btCollisionObject::CF_KINEMATIC_OBJECT);
  c.object->forceActivationState(DISABLE_DEACTIVATION);
  c.moving = true;
  if (wasInWorld) AddToWorld(*c.object, c.layer);
}

void Simulation::AddToWorld(btRigidBody& object, int layer) {
  const int safeLayer = std::clamp(layer, 0, 31);
  world_->addRigidBody(&object, static_cast<int>(1u << safeLayer), static_cast<int>(layerRows_[safeLayer]));
}

void Simulation::DismantleBody(BodyRecord& b) {
  if (b.inWorld) world_->removeRigidBody(b.body.get());
  b.inWorld = false;
  b.body->setCollisionShape(&emptyShape_);
  b.compound.reset();
  b.tag.only = nullptr;
  for (ColliderRecord* part : b.parts) {
    part->childIndex = -1;
    carried_[part->index] = 0;
  }
  b.shapeDirty = true;
}

void Simulation::SyncBody(BodyRecord& b, float step) {
  btRigidBody& body = *b.body;
  const Pose pose = PoseOf(*b.transform);
  const int layer = b.gameObject->layer();
  bool rejoin = !b.inWorld || layer != b.layer;

  if (b.shapeDirty) {
    if (b.inWorld) world_->removeRigidBody(&body);
    b.inWorld = false;
    BuildBodyShape(b, pose);
    b.propertiesDirty = true;
    rejoin = true;
  } else if (b.compound) {
    UpdatePartPlacements(b, pose);
  }
  if (b.propertiesDirty || step != b.dampingStep) {
    if (b.propertiesDirty && b.inWorld) {
      world_->removeRigidBody(&body);
      b.inWorld = false;
      rejoin = true;
    }
    ApplyBodyProperties(b, step);
  }

  const bool moved = pose.position != b.written.position || pose.rotation != b.written.rotation;
  if (moved || b.hasMovePosition || b.hasMoveRotation) {
    btTransform target = body.getWorldTransform();
    if (moved) target = ToBullet(pose.position, pose.rotation);
    if (b.hasMovePosition) target.setOrigin(ToBullet(b.movePosition));
    if (b.hasMoveRotation) target.setRotation(ToBullet(b.moveRotation));
    body.setWorldTransform(target);
    // A kinematic body keeps its old interpolation placement, from which Bullet works out how
    // fast it moved; a dynamic one (or one placed before its first step) is teleported.
    if (!b.kinematic || !b.simulated) {
      body.setInterpolationWorldTransform(target);
      body.activate(true);
    }
    b.written = {pose.position, pose.rotation};
  }
  if (rejoin) {
    if (b.inWorld) world_->removeRigidBody(&body);
    AddToWorld(body, layer);
    b.inWorld = true;
    b.simulated = true;
    b.layer = layer;
  }
  b.preStepVelocity = ToGlm(body.getLinearVelocity());
}

void Simulation::BuildBodyShape(BodyRecord& b, const Pose& pose) {
  btRigidBody& body = *b.body;
  b.compound.reset();
  const bool single = b.parts.size() == 1 && &b.parts[0]->collider->gameObject() == &b.rigidbody->gameObject() &&
                      b.parts[0]->center == glm::vec3(0.f);
  if (b.parts.empty()) {
    body.setCollisionShape(&emptyShape_);
  } else if (single) {
    b.parts[0]->childIndex = 0;
    b.tag.only = b.parts[0];
    carried_[b.parts[0]->index] = 1;
    body.setCollisionShape(b.parts[0]->shape.get());
  } else {
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts.size()));
    const glm::quat inverse = glm::conjugate(pose.rotation);
    for (size_t i = 0; i < b.parts.size(); ++i) {
      ColliderRecord& part = *b.parts[i];
      // Read again: a part that was its body's only one was last synced a step ago.
      part.pose = PoseOf(*part.transform);
      part.childIndex = static_cast<int>(i);
      part.partTransform = ToBullet(inverse * (part.pose.position + part.pose.rotation * part.center - pose.position),
                                    inverse * part.pose.rotation);
      b.compound->addChildShape(part.partTransform, part.shape.get());
    }
    body.setCollisionShape(b.compound.get());
  }
  b.shapeDirty = false;
}

void Simulation::UpdatePartPlacements(BodyRecord& b, const Pose& pose) {
  const glm::quat inverse = glm::conjugate(pose.rotation);
  bool changed = false;
  for (ColliderRecord* part : b.parts) {
    const btTransform placement = ToBullet(
        inverse * (part->pose.position + part->pose.rotation * part->center - pose.position), inverse * part->pose.rotation);
    if (placement == part->partTransform) continue;
    part->partTransform = placement;
    b.compound->updateChildTransform(part->childIndex, placement, false);
    changed = true;
  }
  if (changed) b.compound->recalculateLocalAabb();
}

void Simulation::ApplyBodyProperties(BodyRecord& b, float step) {
  const Rigidbody& rigidbody = *b.rigidbody;
  btRigidBody& body = *b.body;
  b.kinematic = rigidbody.isKinematic();
  int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (b.kinematic) {
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(0.f, btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setCollisionFlags(flags);
    const float mass = std::max(rigidbody.mass(), kSmallestMass);
    btVector3 inertia(0, 0, 0);
    body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
  }
  body.updateInertiaTensor();
  if (rigidbody.useGravity()) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(world_->getGravity());
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  // Bullet's factors filter what comes later; motion already under way on a newly frozen axis
  // stops here.
  const btVector3 linear = Unlocked(rigidbody.freezePosition());
  const btVector3 angular = Unlocked(rigidbody.freezeRotation());
  body.setLinearFactor(linear);
  body.setAngularFactor(angular);
  body.setLinearVelocity(body.getLinearVelocity() * linear);
  body.setAngularVelocity(body.getAngularVelocity() * angular);
  if (rigidbody.collisionDetection() == CollisionDetection::Continuous) {
    // Sweeping engages only when a step carries the body further than its own smallest size:
    // below that, a discrete step cannot pass through anything, and a discrete contact bounces
    // fully, where a swept one first stops the body at the surface (Bullet's swept contacts
    // carry no bounce). The swept sphere must fit inside the shape.
    btVector3 low;
    btVector3 high;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 half = (high - low) * 0.5f;
    const float smallest = std::max(std::min({half.x(), half.y(), half.z()}), 1e-3f);
    body.setCcdMotionThreshold(smallest * 2.f);
    body.setCcdSweptSphereRadius(smallest * 0.9f);
  } else {
    body.setCcdMotionThreshold(0.f);
  }
  body.setDamping(DampingFor(rigidbody.drag(), step), DampingFor(rigidbody.angularDrag(), step));
  b.dampingStep = step;
  b.propertiesDirty = false;
}

// ---- step -------------------------------------------------------------------------------------

void Simulation::Step(float step) {
  // A zero last argument would make Bullet keep its own clock; the frame loop already gives
  // exactly one fixed step here.
  world_->stepSimulation(step, 0, step);
  WriteBackBodies();
  CollectContacts();
}

void Simulation::UpdateBounds() { world_->updateAabbs(); }

// Also ends each body's MovePosition and MoveRotation: they lead for one step only.
void Simulation::WriteBackBodies() {
  writeOrder_.clear();
  for (size_t i = 0; i < bodies_.size(); ++i) {
    BodyRecord* b = bodies_[i].get();
    const bool moveLed = b->hasMovePosition || b->hasMoveRotation;
    b->hasMovePosition = false;
    b->hasMoveRotation = false;
    if (!b->inWorld) continue;
    // Kinematic bodies follow their transforms, except when MovePosition or MoveRotation led.
    const bool write = b->kinematic ? moveLed : b->body->isActive();
    if (!write) continue;
    if (b->transform->parent() == nullptr) {
      WriteTopLevel(*b);
      continue;
    }
    int depth = 0;
    for (const Transform* t = b->transform->parent(); t != nullptr; t = t->parent()) ++depth;
    writeOrder_.emplace_back(depth, b);
  }
  if (writeOrder_.empty()) return;
  // Bodies inside other bodies' trees are written after their ancestors, or the ancestor's move
  // would carry them off their simulated placement.
  std::sort(writeOrder_.begin(), writeOrder_.end(), [](const auto& x, const auto& y) {
    return x.first != y.first ? x.first < y.first : x.second->serial < y.second->serial;
  });
  for (auto& [depth, b] : writeOrder_) WriteBack(*b);
  for (auto& [depth, b] : writeOrder_) {
    const Pose pose = PoseOf(*b->transform);
    b->written = {pose.position, pose.rotation};
  }
}

void Simulation::WriteBack(BodyRecord& b) {
  const btTransform& placement = b.body->getWorldTransform();
  b.transform->SetPositionAndRotation(ToGlm(placement.getOrigin()), ToGlm(placement.getRotation()));
}

glm::vec3 Simulation::VelocityOf(const ColliderRecord& c) const {
  if (c.body != nullptr) return c.body->kinematic ? ToGlm(c.body->body->getLinearVelocity()) : c.body->preStepVelocity;
  if (c.object && c.moving) return ToGlm(c.object->getLinearVelocity());
  return glm::vec3(0.f);
}

ColliderRecord* Simulation::ColliderOf(const btCollisionObject* object, int childIndex) {
  const ObjectTag* tag = TagOf(object);
  if (tag->collider != nullptr) return tag->collider;
  if (tag->only != nullptr) return tag->only;
  const BodyRecord* body = tag->body;
  if (body == nullptr || body->parts.empty()) return nullptr;
  if (!body->compound) return body->parts.front();
  if (childIndex < 0 || childIndex >= static_cast<int>(body->parts.size())) return nullptr;
  return body->parts[static_cast<size_t>(childIndex)];
}

void Simulation::CollectContacts() {
  tracker_.BeginStep();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
    const int points = manifold->getNumContacts();
    if (points == 0) continue;
    // Only a compound body's points name their collider one by one.
    const ObjectTag* tag0 = TagOf(manifold->getBody0());
    const ObjectTag* tag1 = TagOf(manifold->getBody1());
    ColliderRecord* whole0 = tag0->collider != nullptr ? tag0->collider : tag0->only;
    ColliderRecord* whole1 = tag1->collider != nullptr ? tag1->collider : tag1->only;
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& p = manifold->getContactPoint(j);
      ColliderRecord* a = whole0 != nullptr ? whole0 : ColliderOf(manifold->getBody0(), p.m_index0);
      ColliderRecord* b = whole1 != nullptr ? whole1 : ColliderOf(manifold->getBody1(), p.m_index1);
      if (a == nullptr || b == nullptr || a == b) continue;
      if (a->isTrigger || b->isTrigger) {
        tracker_.AddTriggerPoint(*a, *b, p.getDistance());
        continue;
      }
      const glm::vec3 point = (ToGlm(p.getPositionWorldOnA()) + ToGlm(p.getPositionWorldOnB())) * 0.5f;
      tracker_.AddPoint(*a, VelocityOf(*a), *b, VelocityOf(*b), point, ToGlm(p.m_normalWorldOnB), p.getDistance(),
                        p.getAppliedImpulse());
    }
  }
  tracker_.EndStep();
}

// ---- settings ---------------------------------------------------------------------------------

glm::vec3 Simulation::gravity() const { return ToGlm(world_->getGravity()); }

void Simulation::SetGravity(const glm::vec3& gravity) {
  // The world passes its gravity on to awake bodies only: hand it to every body.
  world_->setGravity(ToBullet(gravity));
  for (auto& b : bodies_) {
    if (b->rigidbody->useGravity()) b->body->setGravity(ToBullet(gravity));
    b->body->activate(true);
  }
}

void Simulation::SetLayersCollide(int layerA, int layerB, bool collide) {
  const uint32_t bitA = 1u << layerA;
  const uint32_t bitB = 1u << layerB;
  if (collide) {
    layerRows_[static_cast<size_t>(layerA)] |= bitB;
    layerRows_[static_cast<size_t>(layerB)] |= bitA;
  } else {
    layerRows_[static_cast<size_t>(layerA)] &= ~bitB;
    layerRows_[static_cast<size_t>(layerB)] &= ~bitA;
  }
  layersDirty_ = true;
}

bool Simulation::LayersCollide(int layerA, int layerB) const {
  return (layerRows_[static_cast<size_t>(layerA)] & (1u << layerB)) != 0;
}

}  // namespace engine::detail
