/* A yes/no value of one character: 'T' or 'F'. */
CREATE DOMAIN PSEUDO_LOG AS VARCHAR(1);
