// A module with no logic files yet still needs one translation unit.
