#pragma once

#include <QString>
#include <QWidget>

#include <vector>

// A status bar of fixed-width panels, the last one reaching to the right edge, or one simple text
// across the whole bar while SimplePanel is set. Widths are in screen pixels.
class TKELStatusBar : public QWidget {
    Q_OBJECT
public:
    explicit TKELStatusBar(int panelCount, QWidget* parent = nullptr);

    int PanelCount() const { return static_cast<int>(FPanels.size()); }
    void SetPanelWidth(int panel, int width);
    int PanelWidth(int panel) const;
    void SetPanelText(int panel, const QString& text);
    QString PanelText(int panel) const;

    void SetSimpleText(const QString& text);
    const QString& SimpleText() const { return FSimpleText; }
    void SetSimplePanel(bool simple);
    bool SimplePanel() const { return FSimplePanel; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct TPanel {
        int Width = 0;
        QString Text;
    };
    bool Valid(int panel) const { return panel >= 0 && panel < PanelCount(); }

    std::vector<TPanel> FPanels;
    QString FSimpleText;
    bool FSimplePanel = false;
};
