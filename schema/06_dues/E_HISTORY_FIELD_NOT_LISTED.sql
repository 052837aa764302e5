/* Raised by SET_FIELD and CALCULATE_HISTORY_FIELD for a table and field that are not a listed history
   field of a member table; the message names the pair. */
CREATE EXCEPTION E_HISTORY_FIELD_NOT_LISTED 'Not a member history field';
