/* Takes a code module's static initialisers out of the dynamic loader's list. The host runs them
   itself, once it has accepted the module's table and where it can catch what they raise. Those
   with a priority (.init_array.N), which set up the compiler's own run times, stay with the loader. */
SECTIONS {
  .tovra_initialisers : ALIGN(8) {
    HIDDEN(tovra_initialisers_begin = .);
    KEEP(*(.init_array))
    HIDDEN(tovra_initialisers_end = .);
  }
} INSERT BEFORE .dynamic;
