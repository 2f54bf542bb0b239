#pragma once
// The Options dialog: the sections' resolution ("Simplex per dim") and the global and local
// frame flags. Without a section only the global flag can change.
#include "CDialog.h"

class COptionsDlg : public CDialog {
public:
    static constexpr int kDefaultSimplexPerDim = 10;
    static constexpr int kMaxSimplexPerDim = 32767;
    static constexpr const char* kSimplexTooSmall = "Simplex per dim must be greater than 0";

    explicit COptionsDlg(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    int m_bShowLocalFrame = FALSE;
    int m_bShowGlobalFrame = FALSE;
    int m_nSimplexPerDim = kDefaultSimplexPerDim;
    BYTE m_bNoSection = 0;
};
