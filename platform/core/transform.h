// Placement of a game object and its place in the hierarchy. World values are
// derived from the parent chain on demand; setters convert back to local.
#pragma once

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

    Vec3 localPosition{0.0f};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1.0f};

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

    Vec3 position() const;
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    void setEulerAngles(const Vec3& e) { setRotation(QuatFromEuler(e)); }
    Vec3 localEulerAngles() const { return EulerFromQuat(localRotation); }
    void setLocalEulerAngles(const Vec3& e) { localRotation = QuatFromEuler(e); }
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

    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

    void destroyHandle() { invalidate(); }

private:
    friend class GameObject;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace tl
