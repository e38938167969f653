#pragma once
// A masked edit with the classic edit-mask notation ("picture;save literals;blank", where 0 is a
// required digit, 9 an optional one, L/l letters, A/a letters or digits, C/c any character,
// > and < case conversion). The field text is fixed-width: a blank in every empty position.
#include "Colagem.h"
#include <functional>
#include <string>
#include <vector>

namespace zavo {

class TMaskEdit : public TCampoColagem {
    Q_OBJECT
public:
    explicit TMaskEdit(QWidget* pai = nullptr);

    void SetEditMask(const std::string& mascara);
    const std::string& EditMask() const { return mascara_; }

    // The field text (code page 1252): with a mask, one character a position, a blank where
    // nothing was typed, literals included when the mask saves them.
    std::string Text() const;
    // Puts the text position by position; a blank leaves its position empty. The caret stays
    // where it was.
    void SetText(const std::string& texto);

    // Each typed character, which the handler may change ('\0' drops it).
    std::function<void(char&)> OnKeyPress;
    // The focus moved to another control of the window.
    std::function<void()> OnExit;
    // Runs OnExit now if the field was entered or edited since it last ran: for commands that
    // end the window, which must not depend on the window system sending focus events.
    void TerminaEdicao();

    // The mask in Qt's notation for a picture in the classic one.
    static QString MascaraQt(const std::string& mascara);

    // Puts the text in as if each of its characters were typed at the caret: pasted or dropped
    // text follows the typing rules (OnKeyPress, the mask's literals), so "12.5" and "12,5" give
    // the same field. Characters that cannot be typed (line breaks, tabs) are left out.
    void DigitaTexto(const QString& texto);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void inputMethodEvent(QInputMethodEvent* evento) override;
    void PoeTexto(const QString& texto) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;

private:
    // A character past the handler: a literal of the mask jumps, the rest is Qt's.
    void Digita(QKeyEvent* evento);
    void Sai();

    struct Posicao {
        bool literal;
        QChar caractere;
    };
    friend class TValidadorMascara;
    std::string mascara_;
    std::vector<Posicao> posicoes_;  // one a position of the field
    bool salvaLiterais_ = true;
    QChar branco_ = QLatin1Char('_');
    bool saidaPendente_ = false;
};

// Whether a character may stand at a position of the classic notation ('0', '9', '#', 'L', ...).
// Digit positions take only '0'-'9' (Qt's own mask would take any Unicode digit, "²" or "½").
bool CabeNaPosicao(char posicao, QChar c);

}  // namespace zavo
