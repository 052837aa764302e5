/* A description of a code or a record, as lists show it. */
CREATE DOMAIN DESCRIPTION AS VARCHAR(50);
