#pragma once
// Components that print text: a fixed caption (Label, Memo), a field of the current row (DBText,
// DBMemo) and a system variable (date, time, page number, "page N of M"). Text sits at the top of
// its box with the given horizontal alignment; with word wrap it breaks into lines, and with
// stretch the box grows to hold every line (each line may go to the next page on its own).

#include "report/model/Component.h"
#include "report/model/Style.h"

namespace report {

class TextComponent : public Component {
public:
    using Component::Component;

    const FontSpec& font() const { return font_; }
    void setFont(const FontSpec& font);
    TextAlign alignment() const { return alignment_; }
    void setAlignment(TextAlign alignment) { alignment_ = alignment; }
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on) { wordWrap_ = on; }
    bool stretches() const { return stretch_; }
    void setStretch(bool on) { stretch_ = on; }

    float layout(LayoutContext& ctx, QPointF originMm, BandLayout& out) const override;

protected:
    // The text for the current row; `flags` receives PageItem flags for page tokens.
    virtual QString text(LayoutContext& ctx, quint8& flags) const = 0;

private:
    quint16 fontIndex(PageResources& resources) const;

    FontSpec font_;
    TextAlign alignment_ = TextAlign::Left;
    bool wordWrap_ = false;
    bool stretch_ = false;
    mutable quint64 fontOwner_ = 0; // PageResources::id() the cached index belongs to
    mutable quint16 fontIndex_ = 0;
};

class Label : public TextComponent {
public:
    explicit Label(QString name, QString caption = {});
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption) { caption_ = caption; }

protected:
    QString text(LayoutContext& ctx, quint8& flags) const override;

private:
    QString caption_;
};

// A label whose lines wrap and stretch the box.
class Memo : public Label {
public:
    explicit Memo(QString name, QString text = {});
};

class DBText : public TextComponent {
public:
    DBText(QString name, QString fieldName);

    const QString& fieldName() const { return fieldName_; }
    void setFieldName(const QString& fieldName) { fieldName_ = fieldName; }
    // Number format such as "#,0.00;-#,0.00"; empty prints numbers in general form.
    const QString& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& format) { displayFormat_ = format; }
    // The pipeline to read; by default the one of the report (or subreport) that prints the band.
    void setPipeline(DataPipeline* pipeline) { pipeline_ = pipeline; }

    void validate(const DataPipeline* pipeline) const override;

protected:
    QString text(LayoutContext& ctx, quint8& flags) const override;

private:
    int resolve(const DataPipeline* pipeline) const; // field index; throws for an unknown field

    QString fieldName_;
    QString displayFormat_;
    DataPipeline* pipeline_ = nullptr;
    mutable const DataPipeline* resolvedFor_ = nullptr;
    mutable QString resolvedName_;
    mutable int resolvedIndex_ = -1;
};

// A field whose text wraps and stretches the box.
class DBMemo : public DBText {
public:
    DBMemo(QString name, QString fieldName);
};

class SystemVariable : public TextComponent {
public:
    enum Kind { Date, Time, DateTime, PageNumber, PageCount, PageNofM };
    SystemVariable(QString name, Kind kind);

    Kind kind() const { return kind_; }
    // The text of PageNofM, with %1 for the page number and %2 for the page count.
    void setPageTemplate(const QString& text) { pageTemplate_ = text; }
    const QString& pageTemplate() const { return pageTemplate_; }

protected:
    QString text(LayoutContext& ctx, quint8& flags) const override;

private:
    Kind kind_;
    QString pageTemplate_ = QStringLiteral("Página %1 de %2");
};

} // namespace report
