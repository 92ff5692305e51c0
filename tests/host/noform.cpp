// Gives a module some code but no formhost_form_class to find.
int formhost_nothing_here() {
    return 0;
}
