#include "converter/ErreurConversion.h"

#include "platform/ModuleTexte.h"

ErreurConversion::ErreurConversion(std::u16string message)
    : std::runtime_error(ModuleTexte::VersUtf8(message)), message_(std::move(message)) {}
