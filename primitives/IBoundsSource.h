#pragma once
// What the render DC needs of the model it draws: the model's bounding box. The model
// implements it.
class CViewVolume;

class IBoundsSource {
public:
    virtual void GetBoundingBox(CViewVolume& out) = 0;

protected:
    ~IBoundsSource() = default;
};
