#pragma once
// An extra drawable that the view engine paints after the model in every pass.
class CDrawParams;
class CRenderDC;

class IDrawClient {
public:
    virtual void Draw(CRenderDC* dc, CDrawParams* params) = 0;

protected:
    ~IDrawClient() = default;
};
