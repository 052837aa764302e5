/* The integer keys of the program's tables. */
CREATE DOMAIN INTEGER_KEY AS INTEGER;
