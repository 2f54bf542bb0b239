#pragma once
// What a model needs of the view engine it is attached to. The engine lives in a higher layer,
// so the model reaches it only through this interface, which the engine implements.
class CViewVolume;

class IModelViewLink {
public:
    // The box the engine currently shows.
    virtual void GetViewVolume(CViewVolume& out) = 0;

protected:
    ~IModelViewLink() = default;
};
