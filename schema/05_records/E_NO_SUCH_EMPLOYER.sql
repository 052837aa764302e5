/* Raised by MERGE_EMPLOYER when either code names no employer. */
CREATE EXCEPTION E_NO_SUCH_EMPLOYER 'The employer to merge does not exist.';
