/* Raised by MERGE_EMPLOYER when both codes name one employer. */
CREATE EXCEPTION E_EMPLOYER_MERGE_ITSELF 'An Employer cannot be merged into itself.';
