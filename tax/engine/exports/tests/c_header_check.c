/* The public headers compiled as C: their static assertions hold for a C compiler too. */
#include "qlttax/qlttax.h"

int qlttax_c_parm_size(void) { return (int)sizeof(Tax010Parm); }
int qlttax_c_juris_size(void) { return (int)sizeof(JurisBlock); }
int qlttax_c_customer_size(void) { return (int)sizeof(CustomerRec); }
