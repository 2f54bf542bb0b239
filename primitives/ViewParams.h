#pragma once
// The record the view engine fills for its set-up, resize and update steps.
class CBaseModel;

class CViewParams {
public:
    static constexpr int kDefaultRenderType = 3;

    CViewParams() = default;
    explicit CViewParams(int type) : renderType(type) {}
    CViewParams(const CViewParams&) = default;
    CViewParams& operator=(const CViewParams&) = default;
    virtual ~CViewParams() = default;

    int resetView = 1;  // the engine resets its modelview matrix
    int width = 0;      // client size: the engine sets both before use
    int height = 0;
    int renderType = kDefaultRenderType;
    CBaseModel* model = nullptr;  // not owned
};
