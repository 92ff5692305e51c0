/*
 * Maps each script verb to the function that carries it out. Driver::run takes the entry whose
 * verb matches exactly, checks the number of words after the verb against the two limits, then
 * calls the function or prints the usage text. The mouse and typing commands index their arguments
 * unchecked, so a minimum must cover what its function reads.
 */
#include "frontend/headless/commands/commands.hpp"

namespace headless {

std::span<const Command> commands() {
    // Static, because the returned span only points at this array.
    static constexpr Command kCommands[] = {
        {"click", 2, 2, "click WIN OBJ", &click},
        {"clickat", 3, 3, "clickat WIN X Y", &clickAt},
        {"double", 2, 2, "double WIN OBJ", &doubleClick},
        {"doubleat", 3, 3, "doubleat WIN X Y", &doubleClickAt},
        {"key", 1, 2, "key KEY [shift]", &key},
        {"type", 1, 1, "type \"TEXT\"", &type},
        {"paste", 1, 1, "paste \"TEXT\"", &paste},
        {"activate", 1, 1, "activate WIN", &activate},
        {"minimize", 1, 1, "minimize WIN", &minimize},
        {"close", 1, 1, "close WIN", &close},
        {"call", 2, 3, "call WIN METHOD [ARG]", &call},
        {"get", 3, 3, "get WIN OBJ PROP", &get},
        {"vars", 1, 1, "vars WIN", &vars},
        {"objects", 1, 1, "objects WIN", &objects},
        {"fails", 1, Driver::kLineLimit, "fails COMMAND [WORDS...]", &fails},
        {"windows", 0, 0, "windows", &windows},
        {"log", 0, 0, "log", &log},
        {"ini", 0, 0, "ini", &ini},
        {"today", 1, 1, "today MM/DD/YYYY", &today},
        {"time", 1, 1, "time HH:MM:SS[.mmm]", &time},
        {"wait", 1, 1, "wait DURATION", &wait},
        {"snapshot", 2, 2, "snapshot WIN FILE", &snapshot},
    };
    return kCommands;
}

}  // namespace headless
