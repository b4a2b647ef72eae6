function Tester.onInit ( )
	local c = test.object ( 1 )
	local p = test.object ( 2 )
	local e = 1e-4
	local function near ( x, y, z ) return test.approx ( x, e ), test.approx ( y, e ), test.approx ( z, e ) end
	local rows = {
		test.row ( object.setTranslation, { p, 10, 0, 0, object.kGlobalSpace } ),
		test.row ( object.setTranslation, { c, 1, 0, 0, object.kGlobalSpace } ),
		-- Keeping the global placement: the stored translation changes, the global one stays.
		test.row ( object.setParent, { c, p, true } ),
		test.row ( object.getTranslation, { c, object.kGlobalSpace }, near ( 1, 0, 0 ) ),
		test.row ( object.getTranslation, { c, object.kParentSpace }, near ( -9, 0, 0 ) ),
		test.row ( object.isKindOf, { p, object.kTypeGroup }, true ),
		test.row ( object.isKindOf, { c, object.kTypeDummy }, true ),
		test.row ( object.isKindOf, { c, 2147483647 }, false ),
		-- Leaving the last child: the parent is no group any more.
		test.row ( object.setParent, { c, nil, true } ),
		test.row ( object.getParent, { c }, nil ),
		test.row ( object.getTranslation, { c, object.kGlobalSpace }, near ( 1, 0, 0 ) ),
		test.row ( object.isKindOf, { p, object.kTypeGroup }, false ),
		-- Keeping the stored values: the object moves with its parent.
		test.row ( object.setParent, { c, p, false } ),
		test.row ( object.getTranslation, { c, object.kGlobalSpace }, near ( 11, 0, 0 ) ),
		test.row ( object.getParent, { c }, test.any ( "userdata" ) ),
		-- A parent under its own child is refused.
		test.row ( object.setParent, { p, c, true } ),
		test.row ( object.getParent, { p }, nil ),
		-- Scale over translation and rotation only; rotation over translation only.
		test.row ( object.setTransformOption, { c, object.kTransformOptionInheritsParentTranslation, false }, false ),
		test.row ( object.setTransformOption, { c, object.kTransformOptionInheritsParentScale, false }, true ),
		test.row ( object.setTransformOption, { c, object.kTransformOptionInheritsParentRotation, false }, true ),
		test.row ( object.setTransformOption, { c, object.kTransformOptionInheritsParentScale, true }, false ),
		test.row ( object.getTransformOption, { c, object.kTransformOptionInheritsParentScale }, false ),
		test.row ( object.getTransformOption, { c, object.kTransformOptionInheritsParentTranslation }, true ),
		test.row ( object.setTransformOption, { c, object.kTransformOptionTranslationAffectedByParentScale, false }, true ),
		test.row ( object.setTransformOption, { c, 5, true }, false ),
		test.row ( object.setTransformOption, { c, object.kTransformOptionInheritsParentRotation, true }, true ),
		test.row ( object.setTransformOption, { c, object.kTransformOptionInheritsParentScale, true }, true ),
		-- Display switches answer for the whole chain.
		test.row ( object.setVisible, { c, true } ),
		test.row ( object.setVisible, { p, false } ),
		test.row ( object.isVisible, { c }, false ),
		test.row ( object.setVisible, { p, true } ),
		test.row ( object.isVisible, { c }, true ),
		test.row ( object.setCanBeReflected, { p, false } ),
		test.row ( object.canBeReflected, { c }, false ),
		test.row ( object.canBeRefracted, { c }, true ),
		-- Identity.
		test.row ( object.isEqualTo, { c, test.object ( 1 ) }, true ),
		test.row ( object.isEqualTo, { c, p }, false ),
		test.row ( object.hasController, { c, object.kControllerTypeAny }, false ),
		test.row ( object.hasController, { c, 6 }, false ),
		test.row ( object.getDistanceToObject, { c, p }, test.approx ( 1, e ) ),
		test.row ( object.getModelName, { c }, "" ),
		-- Conversions under a turned, scaled parent: directions turn with the parent and the object
		-- and are never scaled; points take the parent's whole transform.
		test.row ( object.setRotation, { p, 0, 90, 0, object.kGlobalSpace } ),
		test.row ( object.setUniformScale, { p, 2 } ),
		test.row ( object.setRotation, { c, 0, 90, 0, object.kParentSpace } ),
		test.row ( object.transformVector, { c, 1, 0, 0, object.kLocalSpace, object.kGlobalSpace }, near ( -1, 0, 0 ) ),
		test.row ( object.transformVector, { c, -1, 0, 0, object.kGlobalSpace, object.kLocalSpace }, near ( 1, 0, 0 ) ),
		test.row ( object.transformVector, { c, 1, 0, 0, object.kLocalSpace, object.kParentSpace }, near ( 0, 0, -1 ) ),
		test.row ( object.transformVector, { c, 0, 0, -1, object.kParentSpace, object.kLocalSpace }, near ( 1, 0, 0 ) ),
		test.row ( object.transformVector, { c, 0, 0, -1, object.kGlobalSpace, object.kParentSpace }, near ( 1, 0, 0 ) ),
		test.row ( object.transformVector, { c, 1, 0, 0, object.kParentSpace, object.kGlobalSpace }, near ( 0, 0, -1 ) ),
		test.row ( object.transformPoint, { c, 1, 0, 0, object.kParentSpace, object.kGlobalSpace }, near ( 10, 0, -2 ) ),
		test.row ( object.transformPoint, { c, 10, 0, -2, object.kGlobalSpace, object.kParentSpace }, near ( 1, 0, 0 ) ),
		-- Inheriting neither the parent's rotation nor its scale, the object's own axes skip the parent;
		-- the parent's frame is still the parent's.
		test.row ( object.setTransformOption, { c, object.kTransformOptionInheritsParentScale, false }, true ),
		test.row ( object.setTransformOption, { c, object.kTransformOptionInheritsParentRotation, false }, true ),
		test.row ( object.transformVector, { c, 1, 0, 0, object.kLocalSpace, object.kGlobalSpace }, near ( 0, 0, -1 ) ),
		test.row ( object.transformVector, { c, 0, 0, -1, object.kGlobalSpace, object.kLocalSpace }, near ( 1, 0, 0 ) ),
		test.row ( object.transformVector, { c, 0, 0, -1, object.kGlobalSpace, object.kParentSpace }, near ( 1, 0, 0 ) ),
		-- The child's own switches; the clipping values are read by the test, unordered as given.
		test.row ( object.setCanBeRefracted, { c, false } ),
		test.row ( object.canBeRefracted, { c }, false ),
		test.row ( object.setCanBeRefracted, { c, true } ),
		test.row ( object.canBeRefracted, { c }, true ),
		test.row ( object.enableDistanceClipping, { c, true } ),
		test.row ( object.setDistanceClippingThresholds, { c, 20, 10 } ),
		test.row ( object.setDistanceClippingFadeTime, { c, 0.5 } ),
		test.row ( object.getHashCode, { c }, test.value ( "child" ) ),
	}
	test.run ( rows )
	test.done ( )
end
