// Must not compile: the model is plain C++.
#include <QString>
