// Gives faulty_call a symbol from a separate library to link against.
int faulty_library_function() {
    return 1;
}
