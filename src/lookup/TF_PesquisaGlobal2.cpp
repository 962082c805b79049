/*
 * Sets up the older predicate-search lookup on the shared PredicateSearchDialog base. Its traits
 * give the base the operator list, with "Contendo" first, the "&Pesquisar" caption and a false
 * flag. buildControls lets the base create the common controls, then places them and adds
 * B_Pesquisa in Panel1 as the search button. Open passes the caller's statement to the base run
 * with an empty ordering clause. A search goes through the base searchQuery, and Enter in the grid
 * presses OK.
 */
#include "lookup/TF_PesquisaGlobal2.h"

#include "lookup/Predicate.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/CursorGuard.h"
#include "ui/DBGrid.h"
#include "ui/Edit.h"
#include "ui/FrameworkStyle.h"
#include "ui/Glyphs.h"
#include "ui/PopupMenu.h"

#include <QRadioButton>

namespace lookup {

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

namespace {

    PredicateDialogTraits pesquisaGlobal2Traits()
    {
        // The order of this list is the order the operators are offered in: the three text
        // operators first, then the comparisons.
        return { QStringList { op::Contendo, op::Iniciado, op::Finalizado } + op::comparisons(),
            QStringLiteral("&Pesquisar"), false };
    }

} // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : PredicateSearchDialog(pesquisaGlobal2Traits(), parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    resize(705, 440);
    KeyPreview = true;
    OnShow = [this](QObject* s) { FormShow(s); };
}

void TF_PesquisaGlobal2::buildControls()
{
    // The base must run first, because it creates Panel1, the combo boxes, Word_Search, the radios
    // and PopupMenu2; until then those pointers are null and the calls below would fail.
    PredicateSearchDialog::buildControls();
    B_OK->setFixedWidth(76);
    B_Cancela->setFixedWidth(76);

    Panel1->setFixedHeight(51);
    ComboBox1->setGeometry(2, 3, 145, 21);
    ComboBox2->setGeometry(150, 3, 81, 21);
    ComboBox2->setFont(ui::frameworkFont(true));
    Word_Search->setGeometry(234, 3, 196, 21);
    radios.RadioMaiuscula->setGeometry(9, 28, 100, 17);
    radios.RadioMinuscula->setGeometry(110, 28, 100, 17);
    radios.RadioIdentico->setGeometry(216, 28, 100, 17);
    B_Pesquisa = new ui::SpeedButton(QStringLiteral("&Pesquisar"), Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setAutoRaise(true);
    B_Pesquisa->setIcon(ui::glyphIcon(ui::Glyph::Search));
    B_Pesquisa->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // This sits on the second row of Panel1, beside the case radios at y 28, and below
    // Word_Search.
    B_Pesquisa->setGeometry(350, 27, 81, 21);
    setSearchButton(B_Pesquisa);
    setPopupMenu(Panel1, PopupMenu2);

    B_Pesquisa->OnClick = [this](QObject* s) { B_PesquisaClick(s); };
    DBGrid1->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { DBGrid1KeyDown(s, k, m); };
}

QVariant TF_PesquisaGlobal2::Open(
    const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style)
{
    // The empty last argument means the list gets no ORDER BY, unlike TF_PesquisaGlobal5::Open.
    return run(SQL, ResultField, DefaultField, DefaultOperator, Style, QString());
}

void TF_PesquisaGlobal2::B_PesquisaClick(QObject*)
{
    // The guard is held only while searchQuery runs and is released when the scope ends, also when
    // the search throws.
    ui::CursorGuard cursor;
    searchQuery();
}

void TF_PesquisaGlobal2::DBGrid1KeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    // Both the main Return key and the keypad Enter confirm. Key is left unchanged, so other keys
    // go on to the grid.
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        B_OK->performClick();
}

void TF_PesquisaGlobal2::FormShow(QObject*)
{
    // isVisibleTo(this) checks visibility against the dialog, so it still works during the show
    // handler. Focus is set only on an edit that can take it.
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled())
        Word_Search->setFocus();
}

} // namespace lookup
