#pragma once
// The Options dialog: the sections' resolution ("Simplex per dim") and the global and local
// frame flags. Without a section only the global flag can change.
#include <string>

#include "CDialog.h"
#include "CSection.h"

class COptionsDlg : public CDialog {
public:
    static constexpr int kDefaultSimplexPerDim = 10;
    // No finer than a section accepts: the edit is refused above it (when OK exchanges the
    // data), and the spin control stops there, so that stepping never leads to a value OK
    // refuses.
    static constexpr int kFinestSimplexPerDim = CSection::kMaxResolution;
    static constexpr const char* kSimplexTooSmall = "Simplex per dim must be greater than 0";
    static inline const std::string kSimplexTooLarge =
        "Simplex per dim must be at most " + std::to_string(kFinestSimplexPerDim);

    explicit COptionsDlg(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    int m_bShowLocalFrame = FALSE;
    int m_bShowGlobalFrame = FALSE;
    int m_nSimplexPerDim = kDefaultSimplexPerDim;
    BYTE m_bNoSection = 0;
};
