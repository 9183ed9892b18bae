#include "platform/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <string_view>

#include "platform/core/game_object.h"

namespace tl {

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
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a loop
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 scale = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        localScale =
            Vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                 ps.z != 0 ? scale.z / ps.z : scale.z);
    }
    owner_->onParentChanged();
}

Mat4 Transform::localToWorldMatrix() const {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                 glm::scale(Mat4(1.0f), localScale);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::setPosition(const Vec3& p) {
    localPosition = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::setRotation(const Quat& q) {
    localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
}

Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale : localScale;
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 d = target - position();
    if (glm::length(d) < 1e-6f) return;
    setRotation(LookRotation(d, worldUp));
}

void Transform::Translate(const Vec3& delta, bool inWorldSpace) {
    setPosition(position() + (inWorldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const Vec3& euler, bool inWorldSpace) {
    Quat q = QuatFromEuler(euler);
    if (inWorldSpace)
        setRotation(glm::normalize(q * rotation()));
    else
        localRotation = glm::normalize(localRotation * q);
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat q = glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
    setPosition(point + q * (position() - point));
    setRotation(glm::normalize(q * rotation()));
}

// Points go through the chain one placement at a time (scale, rotate, move) rather
// than through 4x4 matrices: the same affine maps, at a fraction of the cost, and
// positions are asked for many times a frame.
Vec3 Transform::TransformPoint(const Vec3& p) const {
    Vec3 q = p;
    for (const Transform* t = this; t; t = t->parent_)
        q = t->localPosition + t->localRotation * (t->localScale * q);
    return q;
}

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    constexpr int kChain = 32;
    const Transform* chain[kChain];
    int n = 0;
    for (const Transform* t = this; t; t = t->parent_) {
        // A flattened axis has no inverse placement; deep chains are rare.
        if (n == kChain || t->localScale.x == 0 || t->localScale.y == 0 || t->localScale.z == 0)
            return Vec3(worldToLocalMatrix() * Vec4(p, 1.0f));
        chain[n++] = t;
    }
    Vec3 q = p;
    while (n > 0) {
        const Transform* t = chain[--n];
        q = (glm::inverse(t->localRotation) * (q - t->localPosition)) / t->localScale;
    }
    return q;
}

}  // namespace tl
