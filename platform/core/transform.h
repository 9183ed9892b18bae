// Placement of a game object and its place in the hierarchy. Only the local
// placement is stored; the world placement is worked out from the parent chain
// when first asked for and kept until this transform or one above it changes, as
// objects are asked where they are many times a frame and most do not move.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace tl {

class GameObject;

class Transform : public Object {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(i); }
    // Direct or deeper child by "A/B/C" path of names.
    Transform* Find(std::string_view path) const;
    // Keeps the world placement unless told otherwise, as a drag in an editor would.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    bool IsChildOf(const Transform* other) const;

    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p) {
        localPosition_ = p;
        markMoved();
    }
    const Quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q) {
        localRotation_ = q;
        markMoved();
    }
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s) {
        localScale_ = s;
        markMoved();
    }

    const Mat4& localToWorldMatrix() const {
        refreshWorld();
        return toWorld_;
    }
    const Mat4& worldToLocalMatrix() const;

    /// Changes at least once between any read of the world placement and a later
    /// change to it (this transform's or an ancestor's placement, or its parent), so
    /// a holder of a copy of the placement knows when to look again.
    uint32_t placementVersion() const { return placementVersion_; }

    Vec3 position() const;
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    void setEulerAngles(const Vec3& e) { setRotation(QuatFromEuler(e)); }
    Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
    void setLocalEulerAngles(const Vec3& e) { setLocalRotation(QuatFromEuler(e)); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    void setForward(const Vec3& f) { setRotation(LookRotation(f)); }

    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = Vec3(0, 1, 0));
    void Translate(const Vec3& delta, bool inWorldSpace = false);
    // Euler degrees; in local space by default, as a spinning part expects.
    void Rotate(const Vec3& eulerDegrees, bool inWorldSpace = false);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);

    Vec3 TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1.0f)); }
    Vec3 InverseTransformPoint(const Vec3& p) const {
        return Vec3(worldToLocalMatrix() * Vec4(p, 1.0f));
    }
    Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

    void destroyHandle() { invalidate(); }

private:
    friend class GameObject;
    // Marks the kept world placement of this transform and all below it out of
    // date. All below a transform already out of date are out of date too (one is
    // brought up to date only after its parent), so the walk stops there.
    void markMoved();
    void refreshWorld() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1.0f};
    uint32_t placementVersion_ = 0;
    mutable bool worldStale_ = true;
    mutable bool inverseStale_ = true;
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 worldScale_{1.0f};
    mutable Mat4 toWorld_{1.0f};
    mutable Mat4 toLocal_{1.0f};
};

}  // namespace tl
