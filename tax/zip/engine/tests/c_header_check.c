/* The public header compiled as C: its static assertions hold for a C compiler too. */
#include "zip/engine/qltzip.h"

int qltzip_c_block_size(void) { return (int)sizeof(Zip020Block); }
