// Stand-in for the outside update program Gressly: this installation has no
// update service, so it checks nothing and lets Halvane go on (code 0).
int main() { return 0; }
