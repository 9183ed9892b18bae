/*
 * Reads and changes a placement that is stored locally and worked out in world space on demand.
 * Setters end in markMoved, which flags the kept world data of the whole subtree; the next world
 * read goes through refreshWorld, which climbs to the nearest up-to-date ancestor and multiplies
 * back down. World setters turn their argument into the parent's space and store that. A root
 * skips the matrices, as its local placement is its world placement.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <string_view>

#include "platform/core/game_object.h"

namespace tl {

// Goes down one level per name, taking the first child that matches, with no way back: if two
// children are called A, the second one's children are not searched. An empty path gives this
// transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_) {
            if (c->gameObject().name == name) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        // "A/B/C" leaves "B/C" once A is found. The last name has no slash, so the path becomes
        // empty and the loop ends.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

// The walk starts at this transform, so it counts as a child of itself. SetParent relies on that
// to refuse a transform as its own parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a loop
    // Taken as copies before the parent changes, since afterwards the same calls would answer for
    // the new chain.
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 scale = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    markMoved();
    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
        // A world scale of 6 under a parent scaled by 2 becomes a local 3. An axis the parent
        // flattens to 0 cannot be divided out, so the world value is stored as it is.
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        setLocalScale(Vec3(ps.x != 0 ? scale.x / ps.x : scale.x,
                           ps.y != 0 ? scale.y / ps.y : scale.y,
                           ps.z != 0 ? scale.z / ps.z : scale.z));
    }
    owner_->onParentChanged();
}

// The version moves every time, as a root's own placement is read without bringing
// its kept world placement up to date.
void Transform::markMoved() {
    ++placementVersion_;
    if (worldStale_) return;
    worldStale_ = true;
    inverseStale_ = true;
    for (Transform* c : children_) c->markMoved();
}

void Transform::refreshWorld() const {
    if (!worldStale_) return;
    Mat4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = Vec4(localPosition_, 1.0f);
    if (parent_) {
        // The parent comes first: its matrix is a factor here, and markMoved counts on no
        // transform being up to date below a stale one.
        parent_->refreshWorld();
        toWorld_ = parent_->toWorld_ * local;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        toWorld_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldStale_ = false;
}

// Undone one placement at a time (move back, turn back, unscale) from the parent's
// inverse, which keeps the precision a general 4x4 inverse loses far from the
// origin. A flattened axis has no inverse placement; the general inverse then gives
// what it gives.
const Mat4& Transform::worldToLocalMatrix() const {
    // Needed even when the inverse is kept. It clears worldStale_; were that left set, the next
    // markMoved would return early and a fresh inverse would outlive the move.
    refreshWorld();
    if (!inverseStale_) return toLocal_;
    if (localScale_.x == 0 || localScale_.y == 0 || localScale_.z == 0) {
        toLocal_ = glm::inverse(toWorld_);
    } else {
        // Unscaling after the turn back scales the rows of the turn.
        Mat4 undo = glm::mat4_cast(glm::inverse(localRotation_));
        const Vec4 unscale(1.0f / localScale_, 1.0f);
        for (int c = 0; c < 3; ++c) undo[c] *= unscale;
        // With position x 5, scale 2 and no turn this column is -2.5, so world x 9 gives 4.5 - 2.5
        // = 2.
        undo[3] = Vec4(Vec3(undo * Vec4(-localPosition_, 0.0f)), 1.0f);
        toLocal_ = parent_ ? undo * parent_->worldToLocalMatrix() : undo;
    }
    inverseStale_ = false;
    return toLocal_;
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    refreshWorld();
    return Vec3(toWorld_[3]);
}

void Transform::setPosition(const Vec3& p) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    refreshWorld();
    return worldRotation_;
}

void Transform::setRotation(const Quat& q) {
    setLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q);
}

Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    refreshWorld();
    return worldScale_;
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 d = target - position();
    // A target this close gives no usable direction, so the rotation stays.
    if (glm::length(d) < 1e-6f) return;
    setRotation(LookRotation(d, worldUp));
}

void Transform::Translate(const Vec3& delta, bool inWorldSpace) {
    setPosition(position() + (inWorldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const Vec3& euler, bool inWorldSpace) {
    Quat q = QuatFromEuler(euler);
    // A turn about the world axes multiplies from the left, one about the object's own axes from
    // the right.
    if (inWorldSpace)
        setRotation(glm::normalize(q * rotation()));
    else
        setLocalRotation(glm::normalize(localRotation_ * q));
}

// The axis may have any length but zero, as it is divided by its length.
void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat q = glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
    setPosition(point + q * (position() - point));
    setRotation(glm::normalize(q * rotation()));
}

}  // namespace tl
