/* Raised by CREATE_CHARGE when it is given no charge code. */
CREATE EXCEPTION E_CHARGE_CODE_REQUIRED 'Charge Code must be defined';
