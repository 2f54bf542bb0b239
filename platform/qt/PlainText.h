#pragma once
// The window layer stands in for message boxes and static controls, whose text is always plain.
// Qt's text widgets guess instead, and draw a text that looks like markup as rich text: a
// section name read from a model file could lay out a message box or put a live link in it.
// Every text widget of the Qt back end shows its text through here, as the characters it is.
#include <QLabel>
#include <QString>

#include <string>

#include "Latin1Text.h"

// Any widget with a text format (QLabel, QMessageBox), switched to plain text.
template <class TextWidget>
TextWidget& ShowPlainText(TextWidget& widget)
{
    widget.setTextFormat(Qt::PlainText);
    return widget;
}

// A static text of the window layer's Latin-1 text.
inline QLabel* NewPlainLabel(const std::string& text)
{
    auto* label = new QLabel;
    ShowPlainText(*label).setText(Latin1Text(text));
    return label;
}
